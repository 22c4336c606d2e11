/*
 * Turns arriving zip archives into installed book folders, one per code, and looks those folders
 * up or deletes them. Install, Find and Remove check the code before building a path from it.
 * ReadBook decides what counts as a book: Install applies it to the staged unpack before replacing
 * the old copy, and Find reads the installed folder anew on each call, so no index has to be kept
 * in step with the disk.
 */
#include "platform/host/sim/MirelShelf.h"

#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/files/Files.h"
#include "platform/runtime/Log.h"
#include "platform/zip/ZipArchive.h"

namespace folimo {

namespace {
constexpr int kMaxPages = 10000;

// Title and page count from book.json; nothing when the file does not describe a book.
std::optional<MirelBook> ReadBook(const std::filesystem::path& folder, const std::string& code) {
    const auto text = Files::ReadText(folder / "book.json");
    if (!text) return std::nullopt;
    // With exceptions switched off, malformed JSON yields a discarded value, which is_object()
    // below rejects together with arrays and bare values.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object() || !json.contains("pages") || !json["pages"].is_number_integer()) return std::nullopt;
    // Read wide so that the range check comes before the narrowing to int: 4294967297 narrowed
    // first would become 1 and pass.
    const auto pages = json["pages"].get<long long>();
    if (pages < 1 || pages > kMaxPages) return std::nullopt;
    MirelBook book{code, "", static_cast<int>(pages), folder};
    // A missing or non-string title leaves the title empty and does not reject the book.
    if (auto it = json.find("title"); it != json.end() && it->is_string()) book.title = it->get<std::string>();
    return book;
}

// Where an installed book's unpack is staged: "~" never starts a book code.
std::string StagingName(const std::string& code) { return "~" + code; }
}  // namespace

std::filesystem::path MirelBook::Picture(int page) const { return folder / "pages" / (std::to_string(page) + ".png"); }

// Trailing line breaks are dropped, so "Hello\r\n" gives "Hello"; a page without a text file gives
// nullopt, not an empty string.
std::optional<std::string> MirelBook::PageText(int page) const {
    const auto path = folder / "pages" / (std::to_string(page) + ".txt");
    if (!Files::Exists(path)) return std::nullopt;
    auto text = Files::ReadText(path);
    while (text && !text->empty() && (text->back() == '\n' || text->back() == '\r')) text->pop_back();
    return text;
}

MirelShelf::MirelShelf(std::filesystem::path dataFolder)
    : archives_(dataFolder / "mirelbook"), root_(dataFolder / "mirelhost") {}

bool MirelShelf::Install(const std::string& code, const ZipLimits& limits) const {
    if (!Files::IsSafeSegment(code)) {
        PlatformLog::Error("host unpack refused: the book code is not a plain name");
        return false;
    }
    const auto archive = archives_ / (code + ".zip");
    bool ok = false;
    if (Files::CreateDirectories(root_)) {
        const auto staging = Files::ResolveInside(root_, StagingName(code));
        const auto target = Files::ResolveInside(root_, code);
        std::string error;
        auto zip = staging && target ? ZipArchive::Open(archive, &error) : nullptr;
        // Leftovers of an interrupted unpack go first, or their files would mix with the new ones.
        if (zip && Files::DeleteRecursive(*staging)) {
            if (auto result = zip->ExtractAll(*staging, limits); !result)
                error = result.error;
            else if (!ReadBook(*staging, code))
                error = "no book.json describing the book";
            else if (Files::DeleteRecursive(*target)) {
                std::error_code ec;
                // The old folder had to go first, since a rename does not replace a folder that
                // still holds files.
                std::filesystem::rename(*staging, *target, ec);
                ok = !ec;
                if (ec) error = ec.message();
            }
            if (!ok) Files::DeleteRecursive(*staging);
        }
        if (!ok) PlatformLog::Error("host unpack of " + code + " failed: " + error);
    }
    Files::DeleteRecursive(archive);
    return ok;
}

std::optional<MirelBook> MirelShelf::Find(const std::string& code) const {
    if (!Files::IsSafeSegment(code)) return std::nullopt;
    const auto folder = Files::ResolveInside(root_, code);
    if (!folder) return std::nullopt;
    return ReadBook(*folder, code);
}

bool MirelShelf::Remove(const std::string& code) const {
    if (!Files::IsSafeSegment(code)) return false;
    const auto folder = Files::ResolveInside(root_, code);
    return folder && Files::DeleteRecursive(*folder);
}

}  // namespace folimo
