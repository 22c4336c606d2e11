/*
 * Decides whether an entry name may be unpacked and where it goes. ZipEntryNameProblem judges the
 * text alone, while ZipResolveInside walks the disk below root part by part and creates folders.
 * Both split names with ForEachPart and so see the same parts. ZipResolveInside does not look for
 * "..", so the name must have passed the first check, and root itself should exist already.
 */
#include "platform/zip/ZipEntryPath.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <vector>

namespace folimo {

namespace {
// Each part of a name split at "/", without empty and "." parts.
template <class Fn>
void ForEachPart(std::string_view name, Fn&& fn) {
    // "a//./b/" yields "a" and "b"; the trailing slash leaves an empty rest, which ends the loop.
    while (!name.empty()) {
        const auto slash = name.find('/');
        const auto part = name.substr(0, slash);
        if (!part.empty() && part != ".") fn(part);
        if (slash == std::string_view::npos) break;
        name.remove_prefix(slash + 1);
    }
}
}  // namespace

std::optional<std::string> ZipEntryNameProblem(std::string_view name) {
    if (name.empty()) return "an entry without a name";
    if (name.front() == '/') return "an absolute entry " + std::string(name);
    // C file calls stop at a NUL, so the file made would differ from the name checked.
    if (name.find('\0') != std::string_view::npos) return "an entry name with a NUL";
    bool up = false, any = false;
    ForEachPart(name, [&](std::string_view part) {
        any = true;
        // Whole parts are compared, so "a..b" is fine and "a/../b" is not.
        up = up || part == "..";
    });
    if (up) return "an entry that leaves the folder: " + std::string(name);
    // Catches names such as "./", which have only skipped parts and would mean root itself.
    if (!any) return "an entry without a name";
    return std::nullopt;
}

std::optional<std::filesystem::path> ZipResolveInside(const std::filesystem::path& root, std::string_view name,
                                                      bool isDirectory, std::string* error) {
    std::vector<std::string_view> parts;
    ForEachPart(name, [&](std::string_view part) { parts.push_back(part); });
    std::filesystem::path at = root;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        at /= parts[i];
        const bool last = i + 1 == parts.size();
        struct stat st {};
        // lstat looks at a link itself, where stat would follow it and hide it from the test
        // below.
        if (::lstat(at.c_str(), &st) != 0) {
            if (errno != ENOENT) {
                *error = "cannot inspect " + std::string(name) + ": " + std::strerror(errno);
                return std::nullopt;
            }
            // A missing file is left for the caller to create; only folders are made here.
            if (last && !isDirectory) return at;
            if (::mkdir(at.c_str(), 0755) != 0 && errno != EEXIST) {
                *error = "cannot create the folder of " + std::string(name) + ": " + std::strerror(errno);
                return std::nullopt;
            }
            continue;
        }
        if (S_ISLNK(st.st_mode)) {
            *error = "a link in the way of " + std::string(name);
            return std::nullopt;
        }
        if (!last && !S_ISDIR(st.st_mode)) {
            *error = "a file in the way of " + std::string(name);
            return std::nullopt;
        }
        // What exists must be of the entry's kind: a folder may be reused by a folder entry, but
        // not replaced by a file.
        if (last && isDirectory != S_ISDIR(st.st_mode)) {
            *error = std::string(isDirectory ? "a file" : "a folder") + " in the way of " + std::string(name);
            return std::nullopt;
        }
    }
    return at;
}

}  // namespace folimo
