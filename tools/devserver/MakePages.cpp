// Draws the page pictures of an own-made sample book at build time: for each picture the
// book's story.json names, a small scene (sky, hills, a sun or moon that moves along the
// pages, stars at night) in colours taken from the book's name, so every page looks different.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/image/ImageCodec.h"

namespace {
constexpr int kWidth = 640;
constexpr int kHeight = 400;

struct Rgb {
    double r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

folimo::ImageData Page(const std::string& book, bool night, int page, int pages) {
    const auto hash = std::hash<std::string>{}(book);
    const double t = pages > 1 ? static_cast<double>(page) / (pages - 1) : 0;
    const Rgb skyTop = night ? Rgb{20, 30, 80} : Rgb{90, 160, 230};
    const Rgb skyLow = night ? Rgb{70, 60, 130} : Rgb{190, 225, 250};
    const Rgb hill = Mix({70, 150, 80}, {150, 120, 60}, static_cast<double>((hash >> 4) % 100) / 100);
    const Rgb light = night ? Rgb{250, 240, 190} : Rgb{255, 210, 80};
    const double cx = 80 + t * (kWidth - 160), cy = 90 + 40 * std::sin(t * 3.14159), radius = 38;

    folimo::ImageData image{kWidth, kHeight, std::vector<std::uint8_t>(kWidth * kHeight * 4)};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Rgb c = Mix(skyTop, skyLow, static_cast<double>(y) / kHeight);
            if (night && ((static_cast<unsigned>(x) * 73856093u) ^ (static_cast<unsigned>(y) * 19349663u) ^
                          (static_cast<unsigned>(page) * 83492791u)) % 1499u == 0)
                c = {255, 255, 230};
            if (std::hypot(x - cx, y - cy) < radius) c = light;
            const double hillTop = kHeight * 0.72 + 26 * std::sin(x / 90.0 + page + static_cast<double>(hash % 7));
            if (y > hillTop) c = Mix(hill, {30, 60, 30}, (y - hillTop) / kHeight);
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
    if (argc != 4 || (std::string(argv[3]) != "day" && std::string(argv[3]) != "night")) {
        std::fputs("usage: folimo-devserver-pages BOOK_FOLDER NAME day|night\n", stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::ifstream in(folder / "story.json");
    const auto story = nlohmann::json::parse(in, nullptr, false);
    if (story.is_discarded() || !story.contains("pages") || !story["pages"].is_array()) {
        std::fprintf(stderr, "folimo-devserver-pages: %s/story.json has no pages\n", argv[1]);
        return 1;
    }
    const auto& pages = story["pages"];
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::filesystem::path file = folder / pages[i].value("picture", "");
        std::filesystem::create_directories(file.parent_path());
        const auto bytes = folimo::EncodePng(Page(argv[2], std::string(argv[3]) == "night", static_cast<int>(i), static_cast<int>(pages.size())));
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (bytes.empty() || !out) return 1;
    }
    return 0;
}
