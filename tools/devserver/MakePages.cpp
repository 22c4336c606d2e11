// Draws the page pictures of a sample book at build time, into the book's folder: for an
// own-made book each picture its story.json names, for a partner's book pages/N.png for each
// page its book.json counts. Each is a small scene (sky, hills, a sun or moon that moves along
// the pages, stars at night) in colours taken from the book's name, so pages tell apart.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/image/ImageCodec.h"

namespace {
constexpr int kWidth = 640;
constexpr int kHeight = 400;

struct Rgb {
    double r, g, b;
};

// Blends from a (t = 0) to b (t = 1). It does not clamp, so callers keep t in that range for the
// result to fit a byte.
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Draws one page; page counts from 0. Each pixel is painted back to front: sky, stars, light,
// hill, with a later layer replacing the earlier ones.
folimo::ImageData Page(const std::string& book, bool night, int page, int pages) {
    const auto hash = std::hash<std::string>{}(book);
    // Runs from 0 on the first page to 1 on the last; a single page takes 0, which avoids dividing
    // by zero.
    const double t = pages > 1 ? static_cast<double>(page) / (pages - 1) : 0;
    const Rgb skyTop = night ? Rgb{20, 30, 80} : Rgb{90, 160, 230};
    const Rgb skyLow = night ? Rgb{70, 60, 130} : Rgb{190, 225, 250};
    const Rgb hill = Mix({70, 150, 80}, {150, 120, 60}, static_cast<double>((hash >> 4) % 100) / 100);
    const Rgb light = night ? Rgb{250, 240, 190} : Rgb{255, 210, 80};
    // The light moves from x = 80 to x = 560. Rows count downwards, so it sits at y = 90 on the
    // first and last pages and dips towards 130 in the middle of the book.
    const double cx = 80 + t * (kWidth - 160), cy = 90 + 40 * std::sin(t * 3.14159), radius = 38;

    folimo::ImageData image{kWidth, kHeight, std::vector<std::uint8_t>(kWidth * kHeight * 4)};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Rgb c = Mix(skyTop, skyLow, static_cast<double>(y) / kHeight);
            // Scatters stars without a random generator: about one pixel in 1499 passes, the same
            // ones on every run. Including the page number moves them from page to page. The
            // arithmetic is unsigned so that overflow wraps in a defined way.
            if (night && ((static_cast<unsigned>(x) * 73856093u) ^ (static_cast<unsigned>(y) * 19349663u) ^
                          (static_cast<unsigned>(page) * 83492791u)) % 1499u == 0)
                c = {255, 255, 230};
            if (std::hypot(x - cx, y - cy) < radius) c = light;
            // The hill line swings 26 pixels around row 288, and each page shifts its wave by one
            // radian.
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

// Gives nullopt alike for a file that cannot be opened, broken JSON (parsed without exceptions)
// and JSON that is not an object. Callers can then use value(), which throws on anything else.
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    return json;
}

// The pictures a book needs, by their paths inside its folder.
std::vector<std::string> Pictures(const std::filesystem::path& folder) {
    std::vector<std::string> pictures;
    // A readable story.json decides alone: book.json is not consulted even when the story lists no
    // pages.
    if (const auto story = ReadJson(folder / "story.json")) {
        // A page object without a "picture" adds an empty path, which main treats as a failure;
        // entries that are not objects are skipped.
        if (story->contains("pages") && (*story)["pages"].is_array())
            for (const auto& page : (*story)["pages"])
                if (page.is_object()) pictures.push_back(page.value("picture", ""));
    } else if (const auto book = ReadJson(folder / "book.json")) {
        // A missing count becomes 0, which leaves the list empty and makes main report that no
        // pages are named.
        const int pages = book->value("pages", 0);
        for (int page = 1; page <= pages; ++page) pictures.push_back("pages/" + std::to_string(page) + ".png");
    }
    return pictures;
}
}  // namespace

int main(int argc, char** argv) {
    const std::string sky = argc == 3 ? argv[2] : "day";
    if ((argc != 2 && argc != 3) || (sky != "day" && sky != "night")) {
        std::fputs("usage: folimo-devserver-pages BOOK_FOLDER [day|night]\n", stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const auto pictures = Pictures(folder);
    if (pictures.empty()) {
        std::fprintf(stderr, "folimo-devserver-pages: %s names no pages\n", argv[1]);
        return 1;
    }
    // Only the folder's last part picks the colours, so a book looks the same wherever its folder
    // lies.
    const std::string name = folder.filename().string();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (pictures[i].empty()) return 1;
        const std::filesystem::path file = folder / pictures[i];
        // Picture paths may contain folders, such as "pages/1.png", which must exist before the
        // file is opened.
        std::filesystem::create_directories(file.parent_path());
        const auto bytes = folimo::EncodePng(Page(name, sky == "night", static_cast<int>(i), static_cast<int>(pictures.size())));
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (bytes.empty() || !out) return 1;
    }
    return 0;
}
