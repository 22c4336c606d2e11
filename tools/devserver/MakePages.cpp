// Draws the pictures of a sample Mirel book at build time: pages/N.png for each page that
// book.json counts, in the book's folder. Each is a small landscape (sky, sun, two hills) whose
// colours come from the book's code and whose sun climbs page by page, so pages tell apart.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/image/ImageCodec.h"

namespace {
constexpr int kWidth = 480;
constexpr int kHeight = 320;

struct Rgb {
    int r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t) {
    return {static_cast<int>(a.r + (b.r - a.r) * t), static_cast<int>(a.g + (b.g - a.g) * t),
            static_cast<int>(a.b + (b.b - a.b) * t)};
}

folimo::ImageData Page(const std::string& code, int page, int pages) {
    const auto hash = std::hash<std::string>{}(code);
    const Rgb skyTop{60 + static_cast<int>(hash % 60), 120 + static_cast<int>((hash >> 8) % 80), 220};
    const Rgb skyLow{250, 230, 190};
    const Rgb hillFar{110 + static_cast<int>((hash >> 16) % 60), 180, 100};
    const Rgb hillNear{70, 140 + static_cast<int>((hash >> 24) % 60), 80};
    const double t = pages > 1 ? static_cast<double>(page - 1) / (pages - 1) : 0;
    const double sunX = kWidth * (0.15 + 0.7 * t), sunY = kHeight * (0.55 - 0.35 * std::sin(t * 3.14159));
    folimo::ImageData image{kWidth, kHeight, std::vector<std::uint8_t>(kWidth * kHeight * 4)};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Rgb c = Mix(skyTop, skyLow, static_cast<double>(y) / kHeight);
            if (std::hypot(x - sunX, y - sunY) < 28) c = {255, 210, 80};
            if (y > kHeight * 0.62 + 22 * std::sin(x / 70.0 + page)) c = hillFar;
            if (y > kHeight * 0.78 + 16 * std::sin(x / 45.0 + 2 * page)) c = hillNear;
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
            p[0] = static_cast<std::uint8_t>(c.r);
            p[1] = static_cast<std::uint8_t>(c.g);
            p[2] = static_cast<std::uint8_t>(c.b);
            p[3] = 255;
        }
    return image;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: folimo-devserver-pages BOOKDIR\n", stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::ifstream in(folder / "book.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto book = nlohmann::json::parse(text.str(), nullptr, false);
    if (!book.is_object() || !book.contains("pages") || !book["pages"].is_number_integer()) return 1;
    const int pages = book["pages"].get<int>();
    const std::string code = book.value("bookCode", folder.filename().string());
    std::filesystem::create_directories(folder / "pages");
    for (int page = 1; page <= pages; ++page) {
        const auto bytes = folimo::EncodePng(Page(code, page, pages));
        std::ofstream file(folder / "pages" / (std::to_string(page) + ".png"), std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (bytes.empty() || !file) return 1;
    }
    return 0;
}
