/*
 * Stores a short text per book code in its own file, with Write and Read sharing one path rule.
 */
#include "framework/records/NewBookMarker.h"

#include <filesystem>
#include <optional>

#include "framework/log/PicBookDebug.h"
#include "platform/files/Files.h"

namespace folimo {

namespace {
// Book codes come from the server: one safe segment inside the marker folder, or nothing.
std::optional<std::filesystem::path> MarkerPath(const std::string& bookCode) {
    // Checked before any path is built; a code such as "b12" then becomes book_is_new/b12.txt.
    if (!Files::IsSafeSegment(bookCode)) {
        PicBookDebug::LogError("new-book marker refused: the book code is not a safe file name");
        return std::nullopt;
    }
    return Files::ResolveInside(Files::PersistentDataPath() / "book_is_new", bookCode + ".txt");
}
}  // namespace

bool NewBookMarker::Write(const std::string& bookCode, const std::string& data) {
    const auto path = MarkerPath(bookCode);
    // The folder must exist before the file is written, and the first step that fails makes the
    // result false.
    return path && Files::CreateDirectories(path->parent_path()) && Files::WriteText(*path, data);
}

std::string NewBookMarker::Read(const std::string& bookCode) {
    const auto path = MarkerPath(bookCode);
    if (!path || !Files::Exists(*path)) return "";
    // A file that exists but cannot be read gives the same result as no marker.
    return Files::ReadText(*path).value_or("");
}

}  // namespace folimo
