/*
 * Exercises image decoding and encoding, and the textures and sprites built on the result. A small
 * PNG fixture and a generated picture of four colour blocks go through the codec, then into
 * textures, and one texture feeds the sprites. Pixels are compared as RGBA bytes with the top row
 * first, while sprite rects count from the bottom. Bad input is expected to come back as an empty
 * or null result, with a log line where bytes do not decode.
 */
#include "folimo/BuildPaths.h"
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/image/ImageCodec.h"
#include "platform/image/Sprite.h"
#include "platform/image/Texture2D.h"
#include "support/TestApp.h"

namespace folimo {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Pixel = std::array<int, 4>;

// A file that cannot be opened gives empty bytes instead of an error, so a caller notices it when
// the decode fails.
Bytes ReadFixture(const std::string& name) {
    std::ifstream in(std::string(FOLIMO_TEST_FIXTURES) + "/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Rows lie one after another at four bytes a pixel: in an image 3 wide, (1, 1) starts at byte (1 *
// 3 + 1) * 4 = 16. There is no range check, so the image must hold the pixel.
Pixel At(const ImageData& image, int x, int y) {
    const auto* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Top row red, green, blue; bottom row white, black, a half-transparent dark blue.
const Pixel kFixturePixels[2][3] = {{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}},
                                    {{255, 255, 255, 255}, {0, 0, 0, 255}, {10, 20, 30, 128}}};

ImageData Quadrants() {
    ImageData image{16, 16, {}};
    const Pixel colours[4] = {{200, 30, 30, 255}, {30, 200, 30, 255}, {30, 30, 200, 255}, {230, 230, 40, 255}};
    // Integer division picks the 8 x 8 block: x = 9, y = 3 gives 0 * 2 + 1, the green one at the
    // top right.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            for (int c : colours[(y / 8) * 2 + x / 8]) image.rgba.push_back(static_cast<std::uint8_t>(c));
    return image;
}

class Image : public test::TestApp {};

TEST_F(Image, APngDecodesToItsSizeAndExactPixels) {
    auto image = DecodeImage(ReadFixture("image/rgba3x2.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(At(*image, x, y), kFixturePixels[y][x]) << x << "," << y;
}

TEST_F(Image, AJpegDecodesToItsSizeAndPixelsWithinTolerance) {
    const ImageData original = Quadrants();
    auto image = DecodeImage(EncodeJpeg(original, 95));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 16);
    // The samples keep a pixel away from the border between 7 and 8, where lossy coding can mix
    // neighbouring colours.
    for (int y : {1, 6, 9, 14})
        for (int x : {1, 6, 9, 14}) {
            const Pixel want = At(original, x, y), got = At(*image, x, y);
            // JPEG stores no alpha, so channel 3 checks that the decoder fills in an opaque value.
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(got[c], want[c], 10) << x << "," << y << " channel " << c;
        }
}

TEST_F(Image, PngEncodeThenDecodeRoundTrips) {
    auto original = DecodeImage(ReadFixture("image/rgba3x2.png"));
    ASSERT_TRUE(original);
    const Bytes png = EncodePng(*original);
    auto back = DecodeImage(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, original->width);
    EXPECT_EQ(back->height, original->height);
    EXPECT_EQ(back->rgba, original->rgba);

    // Two by two pixels need 16 bytes, so 3 are refused with an empty result.
    EXPECT_TRUE(EncodePng(ImageData{2, 2, Bytes(3)}).empty());
}

TEST_F(Image, BrokenBytesGiveNoImageAndALogLine) {
    const Bytes png = ReadFixture("image/rgba3x2.png");
    const Bytes jpeg = EncodeJpeg(Quadrants(), 95);
    // An IHDR that claims 100000 x 100000 pixels, with a valid checksum.
    const Bytes huge = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 1, 0x86,
                        0xa0, 0, 1, 0x86, 0xa0, 8, 6, 0, 0, 0, 0xa8, 0x52, 0x0b, 0xc8};
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // The PNG signature is 8 bytes and the closing IEND chunk 12, so the fourth case still has its
    // pixel data and must fail all the same. The last would need 100000 * 100000 * 4 bytes, about
    // 40 GB, once decoded.
    const Case cases[] = {
        {"empty", {}},
        {"signature only", Bytes(png.begin(), png.begin() + 8)},
        {"png cut inside its pixels", Bytes(png.begin(), png.begin() + 50)},
        {"png without its end", Bytes(png.begin(), png.end() - 12)},
        {"jpeg header only", Bytes(jpeg.begin(), jpeg.begin() + 20)},
        {"gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"too large", huge},
    };
    for (const auto& c : cases) {
        // Cleared so that the line found below belongs to this case.
        log.Clear();
        std::string error;
        EXPECT_FALSE(DecodeImage(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_TRUE(log.Contains("image not decoded")) << c.what;
    }
}

TEST_F(Image, ATextureKeepsItsPicturesWhenNewBytesDoNotDecode) {
    auto texture = Texture2D::FromBytes(ReadFixture("image/rgba3x2.png"), "cover");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->name, "cover");
    // A failed load must leave the old picture in place, hence the width of 3 afterwards; a good
    // one replaces it, size included.
    EXPECT_FALSE(texture->LoadImage(Bytes{1, 2, 3}));
    EXPECT_EQ(texture->width(), 3);
    EXPECT_TRUE(texture->LoadImage(EncodeJpeg(Quadrants(), 95)));
    EXPECT_EQ(texture->width(), 16);
    EXPECT_EQ(Texture2D::FromBytes(Bytes{}), nullptr);
    // One RGBA pixel takes 4 bytes; a fifth makes size and data disagree.
    EXPECT_EQ(Texture2D::Create(ImageData{1, 1, Bytes(5)}), nullptr);
}

TEST_F(Image, ASpriteShowsARectOfItsTextureCountedFromTheBottom) {
    auto texture = Texture2D::FromBytes(ReadFixture("image/rgba3x2.png"));
    ASSERT_TRUE(texture);

    auto whole = Sprite::Create(texture, "book");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->name(), "book");
    EXPECT_EQ(whole->rect().width, 3);
    EXPECT_EQ(whole->rect().height, 2);
    EXPECT_EQ(whole->pivot().x, 0.5f);
    EXPECT_EQ(whole->pivot().y, 0.5f);
    EXPECT_EQ(whole->CopyPixels().rgba, texture->image().rgba);

    // With y counted from the bottom, row 0 is the fixture's lower row, and x = 1 with width 2
    // takes its black and dark blue pixels. Counted from the top it would give green and blue.
    auto corner = Sprite::Create(texture, SpriteRect{1, 0, 2, 1}, SpritePivot{0, 0});
    ASSERT_TRUE(corner);
    const ImageData pixels = corner->CopyPixels();
    ASSERT_EQ(pixels.width, 2);
    ASSERT_EQ(pixels.height, 1);
    EXPECT_EQ(At(pixels, 0, 0), kFixturePixels[1][1]);
    EXPECT_EQ(At(pixels, 1, 0), kFixturePixels[1][2]);

    // In turn: 2 + 2 passes the width of 3, 1 + 2 passes the height of 2, a negative x, and a
    // width of zero.
    const SpriteRect outside[] = {{2, 0, 2, 1}, {0, 1, 1, 2}, {-1, 0, 1, 1}, {0, 0, 0, 1}};
    for (const auto& r : outside) EXPECT_EQ(Sprite::Create(texture, r), nullptr) << r.x << "," << r.y;
    EXPECT_EQ(Sprite::Create(nullptr), nullptr);
}

}  // namespace
}  // namespace folimo
