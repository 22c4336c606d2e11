/*
 * Scans a folder once, in the constructor, and answers lookups from the resulting map. Stored and
 * requested paths both pass through Key, which is what makes them comparable. When several files
 * share a key, the order of the extension list decides which one is kept.
 */
#include "platform/resources/AssetFiles.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/runtime/Log.h"

namespace folimo {

// Levels slashes and letter case, so "\UI\Ok" gives "ui/ok".
std::string AssetFiles::Key(std::string_view path) {
    std::string key;
    key.reserve(path.size());
    for (char c : path) key += c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    while (!key.empty() && key.front() == '/') key.erase(key.begin());
    return key;
}

AssetFiles::AssetFiles(std::filesystem::path folder, std::vector<std::string> extensions, std::vector<std::string> kindNames)
    : folder_(std::move(folder)), kindNames_(std::move(kindNames)) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder_, ec)) return;
    std::vector<std::filesystem::path> found;
    for (auto it = std::filesystem::recursive_directory_iterator(folder_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) found.push_back(it->path());
    // Directory order is unspecified; sorting fixes which of several files of equal rank comes
    // first and is kept.
    std::sort(found.begin(), found.end());
    // A lower rank is preferred, and -1 means the file is not of this kind. The list must hold
    // lower-case extensions, since ".PNG" is compared as ".png".
    auto rank = [&](const std::filesystem::path& p) {
        const std::string ext = Key(p.extension().string());
        auto at = std::find(extensions.begin(), extensions.end(), ext);
        return at == extensions.end() ? -1 : static_cast<int>(at - extensions.begin());
    };
    for (const auto& file : found) {
        const int r = rank(file);
        if (r < 0) continue;
        // By name inside the folder: an asset that is a link to a file elsewhere keeps its own name.
        std::filesystem::path rel = file.lexically_relative(folder_);
        if (rel.empty()) continue;
        rel.replace_extension();
        const std::string key = Key(rel.generic_string());
        auto [it, inserted] = files_.emplace(key, file);
        if (inserted) continue;
        if (rank(it->second) == r) {
            PlatformLog::Warning("assets " + it->second.string() + " and " + file.string() + " differ only in letter case");
        } else if (r < rank(it->second)) {
            // With {".png", ".jpg"}, "a.jpg" is stored first with rank 1, then "a.png" with rank 0
            // replaces it.
            it->second = file;
        }
    }
}

std::optional<std::filesystem::path> AssetFiles::Find(std::string_view path) const {
    const std::string key = Key(path);
    // The full key goes first, so a real subfolder named like the kind wins; only then is
    // "sound/click" tried as "click".
    if (auto it = files_.find(key); it != files_.end()) return it->second;
    const auto slash = key.find('/');
    if (slash != std::string::npos &&
        std::find(kindNames_.begin(), kindNames_.end(), key.substr(0, slash)) != kindNames_.end())
        if (auto it = files_.find(key.substr(slash + 1)); it != files_.end()) return it->second;
    return std::nullopt;
}

}  // namespace folimo
