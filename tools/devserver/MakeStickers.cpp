// Draws the sample album's sticker pictures at build time: one PNG per name, a badge in a
// colour taken from the name with a white shape (star, heart, flower or diamond) on it.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/image/ImageCodec.h"

namespace {
constexpr int kSize = 256;

// Tells whether a point, measured from the badge's middle with y growing downwards, lies in the
// shape that kind picks.
bool Shape(std::size_t kind, double x, double y) {
    const double r = std::hypot(x, y), a = std::atan2(y, x);
    switch (kind % 4) {
        // The squared cosine makes five points, with the radius going between 38.5 and 70. The
        // quarter turn puts one point straight up.
        case 0: return r < 70 * (0.55 + 0.45 * std::pow(std::cos(2.5 * (a + M_PI / 2)), 2));
        case 1: {
            // The curve below expects y to grow upwards, hence the minus. Adding 0.3 moves the
            // heart 18 pixels down.
            const double hx = x / 60, hy = -y / 60 + 0.3;
            return std::pow(hx * hx + hy * hy - 1, 3) - hx * hx * hy * hy * hy < 0;
        }
        // The cosine gives six petals that narrow to nothing at the middle; the disc of radius 30
        // joins them.
        case 2: return r < 30 || r < 70 * std::abs(std::cos(3 * a));
        default: return std::abs(x) + std::abs(y) < 72;
    }
}

folimo::ImageData Sticker(const std::string& name) {
    const auto hash = std::hash<std::string>{}(name);
    const int r = 90 + static_cast<int>(hash % 140), g = 90 + static_cast<int>((hash >> 8) % 140),
              b = 90 + static_cast<int>((hash >> 16) % 140);
    folimo::ImageData image{kSize, kSize, std::vector<std::uint8_t>(kSize * kSize * 4)};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double dx = x + 0.5 - kSize / 2.0, dy = y + 0.5 - kSize / 2.0;
            const double d = std::hypot(dx, dy);
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * kSize + x) * 4];
            // Pixels beyond radius 124 keep the zeros the vector starts with, so the corners are
            // transparent.
            if (d > kSize / 2.0 - 4) continue;
            const bool rim = d > kSize / 2.0 - 16;
            // The shape uses higher hash bits than the colour shifts start from. It reaches at
            // most 72 from the middle, clear of the white rim that starts at 112.
            const bool shape = Shape(hash >> 24, dx, dy);
            p[0] = static_cast<std::uint8_t>(rim || shape ? 255 : r);
            p[1] = static_cast<std::uint8_t>(rim || shape ? 255 : g);
            p[2] = static_cast<std::uint8_t>(rim || shape ? 255 : b);
            p[3] = 255;
        }
    return image;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: folimo-devserver-stickers OUTDIR NAME...\n", stderr);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    for (int i = 2; i < argc; ++i) {
        const auto bytes = folimo::EncodePng(Sticker(argv[i]));
        std::ofstream file(out / (std::string(argv[i]) + ".png"), std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Stops at the first sticker that cannot be encoded or written.
        if (bytes.empty() || !file) return 1;
    }
    return 0;
}
