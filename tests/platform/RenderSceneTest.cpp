/*
 * Draws a screen read from a layout file and a row of Chinese characters, then checks the pictures
 * by probe points, pixel counts and comparison of cut-out parts. Both tests also keep their
 * picture in the build folder for a look by eye. Counts of letter pixels are lower bounds, as the
 * exact shapes depend on the font, while empty areas must match to the pixel.
 */
#include "folimo/BuildPaths.h"
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "platform/image/ImageCodec.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/ScreenCapture.h"
#include "platform/resources/LayoutReader.h"

namespace folimo {
namespace {

using test::kBlue;
using test::kRed;
using test::kWhite;
using test::ScreenPixel;

class RenderScene : public test::RenderTest {
protected:
    // The layout read from the file serves as a template, and the caller gets an instance of it,
    // or null if reading failed. EXPECT is used because ASSERT cannot stand in a function that
    // returns a value, so callers must check for null themselves.
    Node* LoadFixture(const std::string& name) {
        const std::string file = std::string(FOLIMO_TEST_FIXTURES) + "/render/" + name;
        const auto text = Files::ReadText(file);
        EXPECT_TRUE(text.has_value()) << file;
        std::vector<std::string> errors;
        auto layout = ReadLayout(text.value_or(""), file, errors);
        EXPECT_NE(layout, nullptr) << (errors.empty() ? "" : errors.front());
        return layout ? Node::Instantiate(*layout) : nullptr;
    }
};

TEST_F(RenderScene, AFixtureLayoutShowsItsBackgroundButtonAndTitle) {
    Node* screen = LoadFixture("FixtureScreen.json");
    ASSERT_NE(screen, nullptr);
    // A text without a font draws nothing, so the title gets one before the first draw.
    screen->Find("Title")->GetComponent<Text>()->SetFont(test::DefaultFont());
    RunFrames(1);

    const ImageData& frame = test::DrawScreen();
    test::KeepSnapshot(frame, "fixture-screen");
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);

    // The button is 120 x 60 at 60 px below the centre; the title 240 x 48 at 60 px above it.
    struct Probe {
        int x, y;
        test::Pixel expected;
    };
    // The screen's centre is (160, 120), so the button spans x 100 to 220 and y 30 to 90. The
    // probes sit one or two pixels to either side of its edges.
    const Probe probes[] = {{2, 2, kRed}, {317, 237, kRed}, {160, 60, kBlue}, {101, 31, kBlue},
                            {218, 88, kBlue}, {98, 60, kRed}, {160, 92, kRed}, {160, 28, kRed}};
    for (const auto& p : probes) EXPECT_EQ(ScreenPixel(frame, p.x, p.y), p.expected) << p.x << "," << p.y;

    // The title's box is x 40 to 280 and y 156 to 204. Smoothed letter edges mix white with red
    // and are not exactly white, hence the lower bound on the next count.
    EXPECT_GT(test::CountUnlike(frame, kRed, 40, 156, 280, 204), 100) << "the title's letters";
    EXPECT_GT(test::CountLike(frame, kWhite, 40, 156, 280, 204), 20) << "the letters are white";
    EXPECT_EQ(test::CountUnlike(frame, kRed, 0, 100, 320, 150), 0) << "nothing between the button and the title";
    EXPECT_EQ(test::CountUnlike(frame, kRed, 0, 210, 320, 240), 0) << "nothing above the title";

    // What a snapshot file holds is the same picture.
    const auto decoded = DecodeImage(EncodePng(frame));
    // PNG is lossless, so the decoded bytes can be compared for equality.
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->rgba, frame.rgba);
}

TEST_F(RenderScene, ChineseCharactersDrawTheirOwnGlyphsNotMissingGlyphBoxes) {
    Node* area = test::MakeScreenCanvas("Canvas");
    test::AddImage(*test::MakeBox(*area, "Paper", 0, 0, kWidth, kHeight), Color::white());
    const char* texts[] = {"你", "好", "\xEE\x80\x80"};  // the last is a private-use character no font has
    // The boxes start at x 20, 120 and 220, the same places the crops below are cut from.
    // Whole-pixel steps make equal glyphs give equal crops.
    for (int i = 0; i < 3; ++i) test::AddText(*test::MakeBox(*area, "T" + std::to_string(i), 20 + i * 100, 100, 64, 64), texts[i], 48);
    RunFrames(1);

    auto& fonts = rt().Service<FontLibrary>();
    const auto face = fonts.FaceFor(*test::DefaultFont());
    ASSERT_GE(face, 0) << "the default font loads: " << log.All();
    EXPECT_NE(fonts.Find(face, U'你').index, 0u);
    EXPECT_NE(fonts.Find(face, U'好').index, 0u);
    // Glyph index 0 is the font's missing-glyph entry. U+E000 is the character written as three
    // UTF-8 bytes in texts.
    EXPECT_EQ(fonts.Find(face, 0xE000).index, 0u);

    const ImageData& frame = test::DrawScreen();
    test::KeepSnapshot(frame, "chinese-text");
    const auto ni = ScreenCapture::Crop(frame, 20, 100, 64, 64);
    const auto hao = ScreenCapture::Crop(frame, 120, 100, 64, 64);
    const auto box = ScreenCapture::Crop(frame, 220, 100, 64, 64);
    ASSERT_TRUE(ni && hao && box);
    EXPECT_GT(test::CountUnlike(*ni, kWhite, 0, 0, 64, 64), 150);
    EXPECT_GT(test::CountUnlike(*hao, kWhite, 0, 0, 64, 64), 150);
    // Missing-glyph boxes would all look alike.
    EXPECT_NE(ni->rgba, hao->rgba);
    // Differing from each other is not enough: neither character may look like the missing glyph
    // either.
    EXPECT_NE(ni->rgba, box->rgba);
    EXPECT_NE(hao->rgba, box->rgba);
}

}  // namespace
}  // namespace folimo
