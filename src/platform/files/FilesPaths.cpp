/*
 * Decides whether a path or a name may be used below a given folder. ResolveInside runs cheap
 * checks on the text first, then looks for dangling links, and last compares the resolved forms of
 * root and candidate part by part. It reads the file system but creates nothing, so its answer
 * holds for the links as they were during the call. IsSafeSegment looks at characters alone.
 */
#include <algorithm>
#include <system_error>

#include "platform/files/Files.h"
#include "platform/runtime/Log.h"

namespace folimo {

namespace fs = std::filesystem;

namespace {
constexpr std::size_t kMaxSegment = 128;

std::optional<fs::path> Refuse(const fs::path& root, const fs::path& relative, std::string_view why) {
    PlatformLog::Warning("path refused: \"" + relative.string() + "\" under " + root.string() + " " + std::string(why));
    return std::nullopt;
}

// True when inner has every part of outer in front, and at least one more.
bool StrictlyUnder(const fs::path& inner, const fs::path& outer) {
    // Whole parts are compared, not characters: "/data/books2" is not under "/data/books", though
    // the text begins alike. "/data/books/a" passes with "a" left over, while the folder itself
    // leaves nothing over and fails.
    auto [o, i] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return o == outer.end() && i != inner.end() && !i->empty();
}
}  // namespace

std::optional<fs::path> Files::ResolveInside(const fs::path& root, const fs::path& relative) {
    const std::string& text = relative.native();
    // A NUL would end the path early in system calls, which would then act on a different file
    // from the one checked here.
    if (text.empty() || text.find('\0') != std::string::npos) return Refuse(root, relative, "is empty or not text");
    if (relative.is_absolute() || relative.has_root_path()) return Refuse(root, relative, "is absolute");
    // Parts are compared whole, so "a..b" passes, while "a/../b" is refused even though it would
    // stay inside.
    for (const auto& part : relative)
        if (part == "..") return Refuse(root, relative, "climbs with \"..\"");

    // A dangling link would be created through, wherever it points; weakly_canonical cannot tell.
    fs::path prefix = root;
    for (const auto& part : relative) {
        prefix /= part;
        std::error_code linkError, targetError;
        const auto link = fs::symlink_status(prefix, linkError);
        // Once a part does not exist, nothing below it can exist either, so there are no more
        // links to look at.
        if (linkError || !fs::exists(link)) break;
        if (fs::is_symlink(link) && !fs::exists(fs::status(prefix, targetError)))
            return Refuse(root, relative, "goes through a dangling link");
    }

    const fs::path candidate = (root / relative).lexically_normal();
    std::error_code rootError, candidateError;
    const fs::path realRoot = fs::weakly_canonical(root, rootError);
    // Links on the way are followed: one that points out of root makes the path leave it.
    const fs::path realCandidate = fs::weakly_canonical(candidate, candidateError);
    if (rootError || candidateError) return Refuse(root, relative, "cannot be resolved");
    // Catches "." as well: it resolves to root itself, which is not strictly inside.
    if (!StrictlyUnder(realCandidate, realRoot)) return Refuse(root, relative, "leaves the folder");
    // The caller gets the tidied path under root as given, with its links unresolved; the resolved
    // forms serve the comparison alone.
    return candidate;
}

bool Files::IsSafeSegment(std::string_view name) {
    // A name of 128 characters passes and one of 129 does not. Names that start with a dot, such
    // as ".cache", are accepted.
    if (name.empty() || name.size() > kMaxSegment || name == "." || name == "..") return false;
    // Explicit ranges keep the result independent of the locale and reject the bytes of non-ASCII
    // characters.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
               c == '-';
    });
}

}  // namespace folimo
