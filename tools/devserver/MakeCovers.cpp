// Draws the sample library's covers at build time: one picture per name (JPEG for a name
// ending in ".jpg", else PNG), a vertical gradient in a colour taken from the name, with a light frame.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/image/ImageCodec.h"

namespace {
constexpr int kWidth = 240;
constexpr int kHeight = 320;

folimo::ImageData Cover(const std::string& name) {
    const auto hash = std::hash<std::string>{}(name);
    const int r = 80 + static_cast<int>(hash % 150), g = 80 + static_cast<int>((hash >> 8) % 150),
              b = 80 + static_cast<int>((hash >> 16) % 150);
    folimo::ImageData image{kWidth, kHeight, std::vector<std::uint8_t>(kWidth * kHeight * 4)};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool frame = x < 8 || y < 8 || x >= kWidth - 8 || y >= kHeight - 8;
            const int shade = 40 * y / kHeight;
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
            p[0] = static_cast<std::uint8_t>(frame ? 245 : r - shade);
            p[1] = static_cast<std::uint8_t>(frame ? 240 : g - shade);
            p[2] = static_cast<std::uint8_t>(frame ? 230 : b - shade);
            p[3] = 255;
        }
    return image;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: folimo-devserver-covers OUTDIR NAME...\n", stderr);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    for (int i = 2; i < argc; ++i) {
        const std::string name = argv[i];
        const bool jpeg = name.ends_with(".jpg");
        const auto bytes = jpeg ? folimo::EncodeJpeg(Cover(name), 90) : folimo::EncodePng(Cover(name));
        std::ofstream file(out / (jpeg ? name : name + ".png"), std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (bytes.empty() || !file) return 1;
    }
    return 0;
}
