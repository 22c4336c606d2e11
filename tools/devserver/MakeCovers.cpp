// Draws the sample library's pictures at build time. Each argument names one picture:
// NAME[@WIDTHxHEIGHT][#RRGGBB][=TITLE] (JPEG for a name ending in ".jpg", else PNG; 240 x 320
// unless given). A picture is a small scene (sky, sun, hill) in colours taken from its name,
// with a light frame, or with a colour given a plain rounded pill of it (the tab pictures); a
// title goes on a band at the bottom, in the font given.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "TextPicture.h"
#include "platform/image/ImageCodec.h"

namespace {
struct Picture {
    std::string name, title;
    int width = 240, height = 320;
    long pill = -1;  // the pill's colour, or -1 for a scene
};

// Cuts the argument from its end towards its front: title, then colour, then size. The title goes
// first so that a '#' or '@' inside it stays text. "tab@100x40#FF0000" loses "#FF0000", then
// "@100x40", and leaves the name "tab".
Picture Parse(const std::string& argument) {
    Picture p;
    const auto titleAt = argument.find('=');
    std::string head = argument.substr(0, titleAt);
    if (titleAt != std::string::npos) p.title = argument.substr(titleAt + 1);
    if (const auto colourAt = head.find('#'); colourAt != std::string::npos) {
        p.pill = std::strtol(head.c_str() + colourAt + 1, nullptr, 16);
        head.resize(colourAt);
    }
    if (const auto sizeAt = head.find('@'); sizeAt != std::string::npos) {
        // sscanf fills only what it can read, so "@300" changes the width alone and leaves the
        // height at its default.
        std::sscanf(head.c_str() + sizeAt + 1, "%dx%d", &p.width, &p.height);
        head.resize(sizeAt);
    }
    p.name = head;
    return p;
}

// Fills every pixel with the pill's colour and lets the alpha channel cut the shape. It therefore
// needs a PNG name, as JPEG carries no alpha.
folimo::ImageData Pill(const Picture& p) {
    const int w = p.width, h = p.height;
    const double radius = h / 2.0;
    folimo::ImageData image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distance to the line joining the centres of the two round ends: 0 between them,
            // growing outwards. For a 100 x 40 pill (radius 20), x = 0 gives 19.5 and x = 50 gives
            // 0. The 0.5 measures from the pixel's middle.
            const double dx = std::max({radius - x - 0.5, 0.0, x + 0.5 - (w - radius)});
            const double dy = y + 0.5 - radius;
            const double edge = radius - std::hypot(dx, dy);
            std::uint8_t* px = &image.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            const double light = y < h / 2 ? 1.0 : 0.92;  // a soft lower half
            px[0] = static_cast<std::uint8_t>(((p.pill >> 16) & 0xFF) * light);
            px[1] = static_cast<std::uint8_t>(((p.pill >> 8) & 0xFF) * light);
            px[2] = static_cast<std::uint8_t>((p.pill & 0xFF) * light);
            // The edge distance, held to 0..1, smooths the outline over one pixel. In that pill
            // the pixel (0, 20) lies about 0.49 inside and gets alpha 125.
            px[3] = static_cast<std::uint8_t>(255 * std::clamp(edge, 0.0, 1.0));
        }
    return image;
}

folimo::ImageData Draw(const Picture& p, const std::string& font) {
    // A pill returns here, so a title given with a colour is not drawn.
    if (p.pill >= 0) return Pill(p);
    const auto hash = std::hash<std::string>{}(p.name);
    // Each channel starts at 80 to 229. The shade below takes off at most 39, so the sky stays
    // within a byte's range.
    const int r = 80 + static_cast<int>(hash % 150), g = 80 + static_cast<int>((hash >> 8) % 150),
              b = 80 + static_cast<int>((hash >> 16) % 150);
    const int w = p.width, h = p.height;
    const double sunX = w * (0.25 + static_cast<double>((hash >> 24) % 50) / 100), sunY = h * 0.28, sunR = w * 0.12;
    folimo::ImageData image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool frame = x < 8 || y < 8 || x >= w - 8 || y >= h - 8;
            const double hill = h * 0.62 + h * 0.05 * std::sin(x * 6.0 / w + static_cast<double>(hash % 7));
            const int shade = 40 * y / h;
            int c[3] = {r - shade, g - shade, b - shade};
            // The hill is tested before the sun, so it covers the sun where the two meet.
            if (y > hill) {
                c[0] = 60 + c[0] / 3, c[1] = 120 + c[1] / 4, c[2] = 50 + c[2] / 4;
            } else if (std::hypot(x - sunX, y - sunY) < sunR) {
                c[0] = 255, c[1] = 214, c[2] = 90;
            }
            std::uint8_t* px = &image.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            px[0] = static_cast<std::uint8_t>(frame ? 245 : c[0]);
            px[1] = static_cast<std::uint8_t>(frame ? 240 : c[1]);
            px[2] = static_cast<std::uint8_t>(frame ? 230 : c[2]);
            px[3] = 255;
        }
    if (!p.title.empty()) {
        // At the default height of 320 the band is 53 high, covers rows 259 to 311 just inside the
        // 8 pixel frame, and sets the font size to 31.
        const int band = std::max(36, h / 6);
        for (int y = h - 8 - band; y < h - 8; ++y)
            for (int x = 8; x < w - 8; ++x) {
                std::uint8_t* px = &image.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
                // One quarter of the scene plus 191 keeps the result at or below 254, and the
                // scene still shows faintly behind the title.
                for (int k = 0; k < 3; ++k) px[k] = static_cast<std::uint8_t>(px[k] / 4 + 255 * 3 / 4);
            }
        textpicture::Draw(image.rgba, w, h, {8, h - 8 - band, w - 16, band}, font, band * 3 / 5, 0x4A3B2A, p.title);
    }
    return image;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: folimo-devserver-covers OUTDIR FONT NAME[@WxH][=TITLE]...\n", stderr);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string font = argv[2];
    std::filesystem::create_directories(out);
    for (int i = 3; i < argc; ++i) {
        const Picture picture = Parse(argv[i]);
        const bool jpeg = picture.name.ends_with(".jpg");
        const auto image = Draw(picture, font);
        const auto bytes = jpeg ? folimo::EncodeJpeg(image, 90) : folimo::EncodePng(image);
        // A ".jpg" name is used as it is; others gain ".png", so "bear" becomes "bear.png".
        std::ofstream file(out / (jpeg ? picture.name : picture.name + ".png"), std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // An empty buffer counts as a failed encoding. The first failure ends the run with 1,
        // leaving later pictures undrawn; wrong usage gives 2.
        if (bytes.empty() || !file) return 1;
    }
    return 0;
}
