#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace folimo {

// Where the installer keeps the player, the books and their archives. Server text names a
// file only as one safe segment, and every path is resolved inside the data folder.
struct QuarnPaths {
    // The player's root, P/quarn.
    static std::filesystem::path Root();
    // The unpacked player, P/quarn/web-mobile.
    static std::filesystem::path PlayerFolder();
    // P/quarn/web-mobile/assets/<storyName>; none for a name that is not a safe segment.
    static std::optional<std::filesystem::path> BookFolder(std::string_view storyName);
    // P/<folder>/<fileName>, resolved inside the data folder; none for an unsafe name.
    static std::optional<std::filesystem::path> FileIn(std::string_view folder, std::string_view fileName);

    // The last path segment of an address without query, fragment and extension.
    static std::string ArchiveName(std::string_view url);
    // Archives come over https from the app's own hosts; plain http only to this machine
    // and only while the "archive_allow_loopback_http" setting says so.
    static bool IsAllowedArchiveUrl(std::string_view url);
};

}  // namespace folimo
