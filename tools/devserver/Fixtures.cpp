#include "Fixtures.h"

#include <sys/stat.h>

namespace folimo::devserver {

bool Fixtures::IsPlainPath(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) return false;
    while (true) {
        const auto slash = path.find('/');
        const auto part = path.substr(0, slash);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) return true;
        path.remove_prefix(slash + 1);
    }
}

std::optional<std::filesystem::path> Fixtures::Find(const std::filesystem::path& relative) const {
    for (const auto& root : roots_) {
        const auto candidate = root / relative;
        struct stat st {};
        // Regular files only: a link in a fixture folder is never followed out of it.
        if (::lstat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> Fixtures::ApiFile(std::string_view method, std::string_view path,
                                                       std::string_view query) const {
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    if (!IsPlainPath(path)) return std::nullopt;
    const std::string base = "api/" + std::string(method) + "/" + std::string(path);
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
