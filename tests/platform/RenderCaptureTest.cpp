/*
 * Checks pictures read back from the screen: clamped rectangles, a capture at the end of a frame,
 * a screenshot saved as PNG, and the box drawn in place of a skeleton. The fixture covers the 320
 * by 240 screen with four flat colours that meet at (160, 120), so the colour of a captured pixel
 * tells which quarter it came from.
 */
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/render/ScreenCapture.h"
#include "platform/tasks/Awaiters.h"
#include "platform/tasks/Task.h"

namespace folimo {
namespace {

using test::kBlue;
using test::kRed;
using test::kWhite;
using test::Pixel;

constexpr Color kGreenColor{0, 1, 0, 1};

class RenderCapture : public test::RenderTest {
protected:
    // Lower half red (left) and blue (right); upper half green (left) and white (right).
    void SetUp() override {
        area = test::MakeScreenCanvas("Canvas");
        test::AddImage(*test::MakeBox(*area, "LL", 0, 0, 160, 120), {1, 0, 0, 1});
        test::AddImage(*test::MakeBox(*area, "LR", 160, 0, 160, 120), {0, 0, 1, 1});
        test::AddImage(*test::MakeBox(*area, "UL", 0, 120, 160, 120), kGreenColor);
        test::AddImage(*test::MakeBox(*area, "UR", 160, 120, 160, 120), Color::white());
    }
    Node* area = nullptr;
};

// The pixel at (x, y) of a captured picture, counted from its lower-left corner.
Pixel At(const ImageData& image, int x, int y) { return test::ScreenPixel(image, x, y); }

TEST_F(RenderCapture, ARectangleIsClampedToTheScreen) {
    struct Case {
        const char* what;
        // The position may lie off the screen on either side, and x + width may exceed the range
        // of int, as in the far-off case: 2147483000 + 2000 is above 2147483647.
        int x, y, width, height;
        int wantWidth, wantHeight;  // 0: nothing
        Pixel lowerLeft, upperRight;
    };
    // The first rectangle straddles the centre, so its corners are red and white. The second spans
    // -50 to 50 across and -30 to 30 upwards, of which 50 by 30 pixels are on the screen. The
    // third keeps 320 - 300 = 20 columns and 240 - 200 = 40 rows.
    const Case cases[] = {
        {"inside", 150, 110, 20, 20, 20, 20, kRed, kWhite},
        {"off the left and the bottom", -50, -30, 100, 60, 50, 30, kRed, kRed},
        {"off the right and the top", 300, 200, 100, 100, 20, 40, kWhite, kWhite},
        {"larger than the screen", -10, -10, 400, 400, 320, 240, kRed, kWhite},
        {"wholly off the screen", 320, 0, 50, 50, 0, 0, {}, {}},
        {"far off, where sizes would overflow", 2147483000, 0, 2000, 10, 0, 0, {}, {}},
        {"empty", 10, 10, 0, 5, 0, 0, {}, {}},
    };
    for (const auto& c : cases) {
        const auto image = ScreenCapture::ReadPixels(c.x, c.y, c.width, c.height);
        // Where nothing is left after clamping, the result is no picture at all, not one of size
        // zero.
        if (c.wantWidth == 0) {
            EXPECT_FALSE(image.has_value()) << c.what;
            continue;
        }
        ASSERT_TRUE(image.has_value()) << c.what;
        EXPECT_EQ(image->width, c.wantWidth) << c.what;
        EXPECT_EQ(image->height, c.wantHeight) << c.what;
        EXPECT_EQ(At(*image, 0, 0), c.lowerLeft) << c.what;
        EXPECT_EQ(At(*image, image->width - 1, image->height - 1), c.upperRight) << c.what;
    }
    // Thirty rows below the screen are cut off and no columns, so column 9 is still screen x 159,
    // the last red one, and column 10 is x 160, the first blue one.
    const auto clamped = ScreenCapture::ReadPixels(150, -30, 20, 60);
    ASSERT_TRUE(clamped.has_value());
    EXPECT_EQ(At(*clamped, 9, 0), kRed);
    EXPECT_EQ(At(*clamped, 10, 0), kBlue);
    EXPECT_EQ(At(*clamped, 10, 29), kBlue) << "the captured part is the one on the screen";
}

// The result is written after the co_await, so both pointers must stay valid until the frame has
// ended. The test keeps them alive across RunFrames.
Task<> RecolourThenCapture(Image* image, std::optional<ImageData>* out) {
    image->color = {0, 0, 1, 1};
    co_await EndOfFrame();
    *out = ScreenCapture::ReadPixels(0, 0, 10, 10);
}

TEST_F(RenderCapture, ACaptureAtTheEndOfTheFrameHoldsThatFrame) {
    std::optional<ImageData> captured;
    RecolourThenCapture(area->Find("LL")->GetComponent<Image>(), &captured).Forget();
    RunFrames(1);
    ASSERT_TRUE(captured.has_value());
    // The box was red in SetUp, so 100 blue pixels mean that the capture holds the frame drawn
    // after the colour change, not the one before.
    EXPECT_EQ(test::CountLike(*captured, kBlue, 0, 0, 10, 10), 100);
}

TEST_F(RenderCapture, AScreenshotIsAPngOfTheWholeScreen) {
    const auto file = dataPath() / "shots" / "screen.png";
    ASSERT_TRUE(ScreenCapture::SaveScreenshot(file));
    const auto bytes = Files::ReadBytes(file);
    ASSERT_TRUE(bytes.has_value());
    const auto image = DecodeImage(*bytes);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, kWidth);
    EXPECT_EQ(image->height, kHeight);
    // This point lies in the white upper right quarter. If the file's rows were upside down, it
    // would be blue.
    EXPECT_EQ(At(*image, 300, 230), kWhite);

    // screen.png is a file by now and cannot serve as a directory, so saving has to fail with
    // false.
    EXPECT_FALSE(ScreenCapture::SaveScreenshot(dataPath() / "shots" / "screen.png" / "under-a-file.png"));
}

TEST_F(RenderCapture, ASkeletonDrawsAsABoxNamedByItsAnimation) {
    std::string error;
    auto data = SkeletonData::Parse(R"({"animations": {"idle": {"duration": 1}}})", "Hero", error);
    ASSERT_TRUE(data.has_value()) << error;
    Node* box = test::MakeBox(*area, "Hero", 20, 20, 200, 80);
    auto* skeleton = box->AddComponent<SkeletonGraphic>();
    skeleton->color = Color::black();
    skeleton->SetSkeletonData(std::make_shared<const SkeletonData>(std::move(*data)));
    skeleton->animationState().SetAnimation(0, "idle", true);
    const ImageData& frame = test::DrawScreen();
    test::KeepSnapshot(frame, "skeleton-placeholder");
    // The box starts at x 20 and is 200 wide, so columns 20 and 219 are its first and last.
    EXPECT_EQ(test::ScreenPixel(frame, 20, 50), test::kBlack) << "its outline";
    EXPECT_EQ(test::ScreenPixel(frame, 219, 50), test::kBlack);
    // Red falls from 255 to 191, about three quarters, so the black fill covers roughly a quarter
    // of what lies behind it.
    EXPECT_EQ(test::ScreenPixel(frame, 30, 30), (Pixel{191, 0, 0, 255})) << "a see-through fill";
    // The counted area lies inside the outline, so solid black there can only come from the label.
    EXPECT_GT(test::CountLike(frame, test::kBlack, 30, 30, 210, 90), 40) << "its label";
}

}  // namespace
}  // namespace folimo
