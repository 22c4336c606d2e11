#pragma once

#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace folimo {

// The files of one asset folder, found by extension-less path without regard to case.
// A leading segment that names the folder's kind ("Sound/", "Font/") may be written or left off.
class AssetFiles {
public:
    AssetFiles(std::filesystem::path folder, std::vector<std::string> extensions, std::vector<std::string> kindNames);

    std::optional<std::filesystem::path> Find(std::string_view path) const;
    const std::filesystem::path& folder() const { return folder_; }

    static std::string Key(std::string_view path);

private:
    std::filesystem::path folder_;
    std::vector<std::string> kindNames_;
    std::map<std::string, std::filesystem::path> files_;  // key to file
};

}  // namespace folimo
