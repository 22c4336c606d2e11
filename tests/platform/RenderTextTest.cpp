/*
 * Measures and draws text on white paper and checks the two against each other: preferred sizes,
 * wrapping, alignment, rich text tags and inline icons. Expected values are mostly ratios or sums
 * built from other measured labels, so they hold without knowing the font's exact metrics. Labels
 * that are only measured may share a box, while those whose pixels are counted get a strip of
 * their own. Pixel counts are taken from a frame before the next draw.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestScene.h"
#include "platform/render/ScreenCapture.h"

namespace folimo {
namespace {

using test::kBlue;
using test::kWhite;
using test::Pixel;

class RenderText : public test::RenderTest {
protected:
    // Set anew for each test, as gtest builds a fresh fixture every time. The paper is added first
    // so that later labels draw over it.
    Node* area = nullptr;
    void SetUp() override {
        area = test::MakeScreenCanvas("Canvas");
        test::AddImage(*test::MakeBox(*area, "Paper", 0, 0, kWidth, kHeight), Color::white());
    }

    // The default box is a strip 60 px high along the bottom of the screen, as wide as the screen
    // itself.
    Text* Label(const std::string& value, int size = 24, Rect box = {0, 0, 320, 60}) {
        return test::AddText(*test::MakeBox(*area, "Label", box.x, box.y, box.width, box.height), value, size);
    }

    // The columns [first, last] that hold ink, or {-1, -1}.
    static std::pair<int, int> InkColumns(const ImageData& frame, int y0, int y1) {
        int first = -1, last = -1;
        // Each column is checked as a region one pixel wide. first is set once, at the leftmost
        // ink, while last moves on with every inked column and so ends up inclusive.
        for (int x = 0; x < frame.width; ++x)
            if (test::CountUnlike(frame, kWhite, x, y0, x + 1, y1) > 0) {
                if (first < 0) first = x;
                last = x;
            }
        return {first, last};
    }
};

TEST_F(RenderText, PreferredSizesComeFromTheFontsMetrics) {
    Text* narrow = Label("iiii");
    Text* wide = Label("WWWW");
    Text* chinese = Label("你好", 30);
    EXPECT_GT(narrow->preferredWidth(), 0);
    EXPECT_GT(wide->preferredWidth(), 2 * narrow->preferredWidth()) << "letters differ in width";
    EXPECT_NEAR(chinese->preferredWidth(), 60, 6) << "a Chinese character is about one font size wide";

    // If the letter is w wide at size 24, the tagged pair takes w + 2w = 3w against 2w for the
    // plain one. The ratio of 1.5 leaves room above the 1.3 asked for.
    Text* sized = Label("A<size=48>A</size>", 24);
    Text* plain = Label("AA", 24);
    EXPECT_GT(sized->preferredWidth(), plain->preferredWidth() * 1.3);

    // Built without Label, because AddText would give it the default font.
    Text* none = test::MakeBox(*area, "NoFont", 0, 150, 100, 40)->AddComponent<Text>();
    none->SetText("text");
    EXPECT_EQ(none->preferredWidth(), 0);
    EXPECT_EQ(none->preferredHeight(), 0);
    EXPECT_EQ(test::CountUnlike(test::DrawScreen(), kWhite, 0, 150, 100, 190), 0) << "a text without a font draws nothing";
}

TEST_F(RenderText, LongTextWrapsAtTheRectangleAndExtraLinesAreTruncated) {
    const std::string words = "one two three four five six seven eight";
    Text* wrapped = Label(words, 20, {10, 100, 120, 130});
    Text* one = Label("one", 20, {0, 0, 300, 30});
    const double oneLine = one->preferredHeight();
    // Its measure is taken; left active, its ink at the bottom of the screen would be counted as
    // overflow below.
    one->node()->SetActive(false);
    EXPECT_GT(wrapped->preferredWidth(), 120) << "unwrapped, it is wider than its rectangle";
    const double height = wrapped->preferredHeight();
    EXPECT_GE(height, 3 * oneLine);
    EXPECT_NEAR(std::fmod(height, oneLine), 0, 0.01) << "whole lines";
    const int lines = static_cast<int>(std::lround(height / oneLine));
    wrapped->lineSpacing = 1.5;
    // The spacing factor applies to every line but the first. Three lines at 1.5 take 1 + 2 * 1.5
    // = 4 line heights.
    EXPECT_NEAR(wrapped->preferredHeight(), oneLine + (lines - 1) * oneLine * 1.5, 0.01) << "line spacing between lines";
    wrapped->lineSpacing = 1;

    // Room for two lines. The pivot is at the lower-left corner, so the rectangle's bottom stays
    // at y 100 and a third line falls below it, where the pixels are counted.
    wrapped->node()->rectTransform().SetSizeDelta({120, oneLine * 2});
    wrapped->verticalOverflow = VerticalWrapMode::Truncate;
    const int truncated = test::CountUnlike(test::DrawScreen(), kWhite, 0, 0, kWidth, 100);
    wrapped->verticalOverflow = VerticalWrapMode::Overflow;
    const ImageData& frame = test::DrawScreen();
    EXPECT_EQ(truncated, 0) << "lines past the rectangle are dropped";
    EXPECT_GT(test::CountUnlike(frame, kWhite, 0, 0, kWidth, 100), 0) << "overflowing lines run below it";
    const auto [first, last] = InkColumns(frame, 0, kHeight);
    EXPECT_GE(first, 10);
    EXPECT_LT(last, 130) << "no line is wider than the rectangle";
}

// The rectangle spans x 10 to 310 and y 60 to 180. For a text 60 px wide the expected starts are
// 10, 10 + 120 = 130 and 310 - 60 = 250.
TEST_F(RenderText, AlignmentPlacesTheLinesInsideTheRectangle) {
    Text* text = Label("Hello", 24, {10, 60, 300, 120});
    const double width = text->preferredWidth();
    struct Case {
        TextAnchor anchor;
        double left;  // where the line starts in the 300 px wide rectangle at x = 10
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 10}, {TextAnchor::MiddleCenter, 10 + (300 - width) / 2},
                          {TextAnchor::LowerRight, 310 - width}};
    for (const auto& c : cases) {
        text->alignment = c.anchor;
        const ImageData& frame = test::DrawScreen();
        const auto [first, last] = InkColumns(frame, 60, 180);
        // The 4 px allow for the blank space a font leaves beside a letter's ink.
        EXPECT_NEAR(first, c.left, 4) << static_cast<int>(c.anchor);
        EXPECT_NEAR(last, c.left + width, 4) << static_cast<int>(c.anchor);
    }
    text->alignment = TextAnchor::UpperLeft;
    const ImageData& upper = test::DrawScreen();
    // Vertical placement: the line must leave ink in the top 40 px and none in the lower half,
    // then the other way round for LowerLeft.
    EXPECT_GT(test::CountUnlike(upper, kWhite, 0, 140, kWidth, 180), 0);
    EXPECT_EQ(test::CountUnlike(upper, kWhite, 0, 60, kWidth, 120), 0);
    text->alignment = TextAnchor::LowerLeft;
    const ImageData& lower = test::DrawScreen();
    EXPECT_EQ(test::CountUnlike(lower, kWhite, 0, 120, kWidth, 180), 0);
    EXPECT_GT(test::CountUnlike(lower, kWhite, 0, 60, kWidth, 100), 0);
}

TEST_F(RenderText, RichTextTagsColourSizeAndEmbolden) {
    Label("<color=#00FF00FF>MMM</color> <color=blue>MMM</color>", 40, {0, 0, 320, 60});
    const ImageData& frame = test::DrawScreen();
    // Only pixels fully covered by a letter have the exact colour; smoothed edges are blended with
    // the paper and do not count.
    EXPECT_GT(test::CountLike(frame, {0, 255, 0, 255}, 0, 0, kWidth, 60), 20) << "colour by hex value";
    EXPECT_GT(test::CountLike(frame, kBlue, 0, 0, kWidth, 60), 20) << "colour by name";

    Text* plain = Label("MMMM", 30, {0, 100, 320, 50});
    Text* bold = Label("<b>MMMM</b>", 30, {0, 160, 320, 50});
    const ImageData& styled = test::DrawScreen();
    // Both labels hold the same letters at the same size, so at least a tenth more ink has to come
    // from the bold tag.
    EXPECT_GT(test::CountUnlike(styled, kWhite, 0, 160, kWidth, 210), test::CountUnlike(styled, kWhite, 0, 100, kWidth, 150) * 1.1);
    EXPECT_GT(bold->preferredWidth(), plain->preferredWidth());
}

TEST_F(RenderText, AnInlineIconIsDrawnInTheLineAndCountedInItsWidth) {
    const int size = 32;
    Text* with = Label("a<sprite=\"EmojiOne\" name=\"taoxin\">b", size, {0, 100, 320, 50});
    Text* without = Label("ab", size, {0, 0, 320, 50});
    // The icon takes a square of the font size, so the line grows by 32 px.
    EXPECT_NEAR(with->preferredWidth() - without->preferredWidth(), size, 1) << log.All();
    const ImageData& frame = test::DrawScreen();
    test::KeepSnapshot(frame, "inline-icon");
    int heart = 0;
    for (int y = 100; y < 150; ++y)
        for (int x = 0; x < 100; ++x) {
            const Pixel p = test::ScreenPixel(frame, x, y);
            // Accepts a range of strong reds, since the icon's shades and smoothed edges vary. At
            // least a quarter of the 32 x 32 square, 256 pixels, has to match.
            heart += p[0] > 200 && p[1] < 90 && p[2] < 110;
        }
    EXPECT_GT(heart, size * size / 4) << "the heart's red";

    // Lies over the earlier label at the bottom, which does no harm as it is only measured.
    Text* missing = Label("a<sprite=\"EmojiOne\" name=\"nosuch\">b", size, {0, 0, 320, 50});
    EXPECT_NEAR(missing->preferredWidth(), without->preferredWidth(), 0.01) << "an unknown icon takes no room";
    EXPECT_TRUE(log.Contains("nosuch"));
}

}  // namespace
}  // namespace folimo
