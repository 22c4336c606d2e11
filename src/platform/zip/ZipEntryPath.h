#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace folimo {

// Why an entry name must not be unpacked (empty, absolute, or with a ".." part), or nothing.
std::optional<std::string> ZipEntryNameProblem(std::string_view name);

// The path of an entry inside root, creating its missing folders on the way. Fails
// (nothing) when a part on the way is a symbolic link or not a folder, or the entry
// itself is a link, so that nothing is ever written through a link out of root.
std::optional<std::filesystem::path> ZipResolveInside(const std::filesystem::path& root, std::string_view name,
                                                      bool isDirectory, std::string* error);

}  // namespace folimo
