/*
 * Checks how Image and RawImage turn a texture into pixels: scaling, tint, parts of a texture, and
 * the simple, sliced, tiled and filled types. Each test places boxes on a canvas, draws the screen
 * and probes points in it. Screen points and sprite rectangles count from the bottom, while
 * texture data is listed from the top row down, so the expected colours also check that the two
 * are matched up.
 */
#include "folimo/BuildPaths.h"
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "platform/image/Sprite.h"
#include "platform/image/Texture2D.h"
#include "platform/ui/RawImage.h"

namespace folimo {
namespace {

using test::kBlack;
using test::kBlue;
using test::kRed;
using test::kWhite;
using test::Pixel;
using test::ScreenPixel;

constexpr Pixel kGreen{0, 255, 0, 255};

// Rows from the top: red, green / blue, white.
std::shared_ptr<Texture2D> Quadrants() {
    return Texture2D::Create({2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}});
}

std::shared_ptr<Sprite> FrameSprite() {
    const auto bytes = Files::ReadBytes(std::string(FOLIMO_TEST_FIXTURES) + "/render/frame12.png");
    // A file that cannot be read gives null, which the test asserts on before it uses the sprite.
    auto sprite = bytes ? Sprite::Create(Texture2D::FromBytes(*bytes)) : nullptr;
    if (sprite) sprite->SetBorder({4, 4, 4, 4});
    return sprite;
}

class RenderImage : public test::RenderTest {
protected:
    Node* area = nullptr;
    void SetUp() override { area = test::MakeScreenCanvas("Canvas"); }
};

TEST_F(RenderImage, ASpriteIsScaledToTheRectangleAndTintedByTheColour) {
    test::AddImage(*test::MakeBox(*area, "Whole", 0, 0, 100, 100), Color::white())->SetSprite(Sprite::Create(Quadrants()));
    test::AddImage(*test::MakeBox(*area, "Tinted", 100, 0, 100, 100), {1, 0.5, 1, 1})->SetSprite(Sprite::Create(Quadrants()));
    // The sprite rect counts from the bottom: its lower row is blue, white.
    test::AddImage(*test::MakeBox(*area, "Part", 200, 0, 100, 100), Color::white())
        ->SetSprite(Sprite::Create(Quadrants(), SpriteRect{0, 0, 2, 1}));
    const ImageData& frame = test::DrawScreen();
    struct Probe {
        int x, y;
        Pixel expected;
    };
    // Tinting halves the green of the white quarter, 255 * 0.5, which rounds to 128, while the red
    // quarter has no green to lose. The points at (0, 99) and (99, 0) check that the quarters
    // reach the edges unblended. In the third box, blue at both heights shows that the single row
    // is stretched over the full height.
    const Probe probes[] = {{25, 75, kRed},  {75, 75, kGreen},  {25, 25, kBlue},  {75, 25, kWhite},
                            {0, 99, kRed},   {99, 0, kWhite},   {175, 25, {255, 128, 255, 255}},
                            {125, 75, kRed}, {225, 75, kBlue},  {275, 75, kWhite}, {225, 5, kBlue}};
    for (const auto& p : probes) EXPECT_EQ(ScreenPixel(frame, p.x, p.y), p.expected) << p.x << "," << p.y;
}

TEST_F(RenderImage, SlicedKeepsItsBordersWhileSimpleStretchesAndTiledRepeats) {
    struct Case {
        Image::Type type;
        int x, y;  // inside the 120 x 60 image
        Pixel expected;
    };
    // Sliced keeps a border 4 pixels wide on the 120-pixel image: green at 2 and 117, white at 5
    // and 113. Simple stretches the border with the picture, so 35 is still green. Tiled is white
    // at 5, green again at 14 where the next copy's border lies, and white at 18 in that copy's
    // middle.
    const Case cases[] = {
        {Image::Type::Sliced, 2, 30, kGreen},   {Image::Type::Sliced, 5, 30, kWhite},  {Image::Type::Sliced, 117, 30, kGreen},
        {Image::Type::Sliced, 113, 30, kWhite}, {Image::Type::Sliced, 60, 2, kGreen},  {Image::Type::Sliced, 60, 58, kGreen},
        {Image::Type::Sliced, 60, 30, kWhite},  {Image::Type::Simple, 5, 30, kGreen},  {Image::Type::Simple, 35, 30, kGreen},
        {Image::Type::Simple, 60, 30, kWhite},  {Image::Type::Tiled, 5, 30, kWhite},   {Image::Type::Tiled, 14, 30, kGreen},
        {Image::Type::Tiled, 18, 6, kWhite},
    };
    auto sprite = FrameSprite();
    ASSERT_NE(sprite, nullptr);
    Node* box = test::MakeBox(*area, "Frame", 100, 100, 120, 60);
    auto* image = test::AddImage(*box, Color::white());
    image->SetSprite(sprite);
    // One image is reused and only its type changes, so each change has to reach the very next
    // drawing.
    for (const auto& c : cases) {
        image->type = c.type;
        const ImageData& frame = test::DrawScreen();
        EXPECT_EQ(ScreenPixel(frame, 100 + c.x, 100 + c.y), c.expected)
            << "type " << static_cast<int>(c.type) << " at " << c.x << "," << c.y;
    }
}

TEST_F(RenderImage, AFilledImageShowsItsFillAmountFromItsOrigin) {
    using M = Image::FillMethod;
    struct Case {
        const char* what;
        M method;
        int origin;
        bool clockwise;
        double amount;
        // One point inside the filled part and one outside it; without both, an image that was
        // drawn whole or not at all could pass.
        std::pair<int, int> shown, hidden;  // points of the 100 x 100 image
    };
    // An amount of 0.5 across shows x 0 to 50, and 0.25 upwards shows y 0 to 25; origin 1 starts
    // from the opposite edge. Radial360 starts at the bottom for origin 0 and at the top for
    // origin 2, so a clockwise quarter from the top is the upper right. Radial90 turns about the
    // lower left corner, and half of it ends at the diagonal. Radial180 turns about the middle of
    // the bottom edge, and half of it is the left side.
    const Case cases[] = {
        {"horizontal from the left", M::Horizontal, 0, true, 0.5, {25, 50}, {75, 50}},
        {"horizontal from the right", M::Horizontal, 1, true, 0.5, {75, 50}, {25, 50}},
        {"vertical from the bottom", M::Vertical, 0, true, 0.25, {50, 10}, {50, 40}},
        {"vertical from the top", M::Vertical, 1, true, 0.25, {50, 90}, {50, 60}},
        {"a quarter clockwise from the top", M::Radial360, 2, true, 0.25, {75, 75}, {25, 75}},
        {"the same quarter leaves the lower right", M::Radial360, 2, true, 0.25, {75, 75}, {75, 25}},
        {"half counter-clockwise from the bottom", M::Radial360, 0, false, 0.5, {75, 50}, {25, 50}},
        {"half of a corner clockwise from the left edge", M::Radial90, 0, true, 0.5, {20, 80}, {80, 20}},
        {"half of a half circle from the bottom", M::Radial180, 0, true, 0.5, {20, 60}, {80, 60}},
    };
    Node* box = test::MakeBox(*area, "Fill", 0, 0, 100, 100);
    // No sprite is set, so the filled part is plain white and the rest shows the black background.
    auto* image = test::AddImage(*box, Color::white());
    image->type = Image::Type::Filled;
    for (const auto& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        const ImageData& frame = test::DrawScreen();
        EXPECT_EQ(ScreenPixel(frame, c.shown.first, c.shown.second), kWhite) << c.what;
        EXPECT_EQ(ScreenPixel(frame, c.hidden.first, c.hidden.second), kBlack) << c.what;
    }
    image->SetFillAmount(0);
    EXPECT_EQ(test::CountUnlike(test::DrawScreen(), kBlack, 0, 0, 100, 100), 0) << "nothing at 0";
}

TEST_F(RenderImage, ARawImageShowsThePartOfItsTextureItsUvRectSelects) {
    auto texture = Texture2D::Create({2, 1, {255, 0, 0, 255, 0, 0, 255, 255}});
    auto* right = test::MakeBox(*area, "Right", 0, 0, 100, 100)->AddComponent<RawImage>();
    right->SetTexture(texture);
    // The texture is red on the left and blue on the right. Starting at 0.5 with a width of 0.5
    // selects the blue half, and counting all 100 * 100 pixels makes sure that no red is blended
    // in at the edge.
    right->uvRect = {0.5, 0, 0.5, 1};
    test::MakeBox(*area, "Plain", 100, 0, 100, 100)->AddComponent<RawImage>()->color = {0, 1, 0, 1};
    const ImageData& frame = test::DrawScreen();
    EXPECT_EQ(test::CountLike(frame, kBlue, 0, 0, 100, 100), 100 * 100);
    EXPECT_EQ(test::CountLike(frame, kGreen, 100, 0, 200, 100), 100 * 100) << "no texture: its colour";
}

}  // namespace
}  // namespace folimo
