#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace folimo {

// The app's file storage. Every failure is a value and a log line naming the path.
class Files {
public:
    // The app's persistent data folder (the "persistent_data_path" setting; tests use a temp folder).
    static std::filesystem::path PersistentDataPath();

    static std::optional<std::string> ReadText(const std::filesystem::path& path);
    static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path);
    // Creates or truncates the file; its folder must exist.
    static bool WriteText(const std::filesystem::path& path, std::string_view text);
    static bool WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    // Readers see the old file or the new one, never a part: a temporary file beside it is
    // written, flushed to disk and renamed over it. The file gets the given permission bits.
    static bool ReplaceAtomically(const std::filesystem::path& path, std::string_view contents, unsigned mode = 0644);
    static bool ReplaceAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                  unsigned mode = 0644);

    // Writes every byte to an open descriptor, going on after interrupted writes.
    static bool WriteAll(int fd, const void* data, std::size_t size);

    static bool Exists(const std::filesystem::path& path);
    // The size of a regular file in bytes.
    static std::optional<std::uintmax_t> Length(const std::filesystem::path& path);
    static bool CreateDirectories(const std::filesystem::path& path);
    // Removes a file or a folder with everything in it (links themselves, never their targets);
    // true when nothing is left at path.
    static bool DeleteRecursive(const std::filesystem::path& path);
    // Names of the folders directly inside path (links excluded), sorted.
    static std::vector<std::string> ListSubFolders(const std::filesystem::path& path);
    // Bytes an unprivileged writer may still use on the file system of path.
    static std::optional<std::uint64_t> FreeSpace(const std::filesystem::path& path);

    // root/relative when that lies strictly inside root: relative must be non-empty and not
    // absolute, have no ".." part, and no link on the way may lead out of root.
    static std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& root,
                                                              const std::filesystem::path& relative);
    // One path segment of [A-Za-z0-9._-], not "." or "..", at most 128 characters: the only
    // form in which outside text may name a file.
    static bool IsSafeSegment(std::string_view name);
};

}  // namespace folimo
