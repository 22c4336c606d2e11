/*
 * Maps API calls and static requests to files inside the fixture folders. ApiFile and StaticFile
 * first refuse paths that IsPlainPath rejects, then build a relative path and leave the lookup to
 * Find, which tries the roots in order, so an earlier root hides the same file in a later one.
 * Neither opens the file: the caller gets its path, or nullopt when no root has it. WithOrigin
 * works apart from the lookup, on text already read.
 */
#include "Fixtures.h"

#include <sys/stat.h>

#include <iterator>

namespace folimo::devserver {

bool Fixtures::IsPlainPath(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) return false;
    while (true) {
        // Cuts off one part per round, so "a//b", "/a" and "a/" each fail on an empty part.
        const auto slash = path.find('/');
        const auto part = path.substr(0, slash);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) return true;
        path.remove_prefix(slash + 1);
    }
}

std::string Fixtures::WithOrigin(std::string text, std::string_view origin) {
    constexpr std::string_view kName = "{{origin}}";
    // The search resumes behind the inserted origin, so inserted text is never expanded again.
    for (auto at = text.find(kName); at != std::string::npos; at = text.find(kName, at + origin.size()))
        text.replace(at, kName.size(), origin);
    return text;
}

std::optional<std::filesystem::path> Fixtures::Find(const std::filesystem::path& relative) const {
    // Real folders and a regular file only: a link anywhere inside a fixture folder,
    // on a folder as on the file, is never followed out of it.
    const auto plain = [](const std::filesystem::path& root, const std::filesystem::path& rel) {
        std::filesystem::path at = root;
        struct stat st {};
        for (auto part = rel.begin(); part != rel.end(); ++part) {
            at /= *part;
            // lstat reports on a link itself, where stat would report on its target. The root
            // itself is not checked.
            if (::lstat(at.c_str(), &st) != 0) return false;
            const bool last = std::next(part) == rel.end();
            if (last ? !S_ISREG(st.st_mode) : !S_ISDIR(st.st_mode)) return false;
        }
        return true;
    };
    for (const auto& root : roots_)
        if (plain(root, relative)) return root / relative;
    return std::nullopt;
}

std::optional<std::filesystem::path> Fixtures::ApiFile(std::string_view method, std::string_view path,
                                                       std::string_view query) const {
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    if (!IsPlainPath(path)) return std::nullopt;
    const std::string base = "api/" + std::string(method) + "/" + std::string(path);
    // A query with a slash would name a deeper folder, so it goes straight to the plain file.
    if (!query.empty() && query.find('/') == std::string_view::npos) {
        if (auto file = Find(base + "?" + std::string(query) + ".json")) return file;
    }
    return Find(base + ".json");
}

std::optional<std::filesystem::path> Fixtures::StaticFile(std::string_view folder, std::string_view path) const {
    if (!IsPlainPath(path)) return std::nullopt;
    return Find(std::string(folder) + "/" + std::string(path));
}

}  // namespace folimo::devserver
