#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace folimo::devserver {

// The fixture folders, searched in order. Each may hold api/METHOD/..., static/... and files/...
class Fixtures {
public:
    explicit Fixtures(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {}

    // The answer file of an API call: api/METHOD/<path>?<query>.json when a file for the
    // query exists, else api/METHOD/<path>.json. The path is the part after "/api/pb/".
    std::optional<std::filesystem::path> ApiFile(std::string_view method, std::string_view path,
                                                 std::string_view query) const;
    // A file under static/ or files/ (folder is "static" or "files").
    std::optional<std::filesystem::path> StaticFile(std::string_view folder, std::string_view path) const;

    // A request path made only of plain parts: no "", "." or ".." parts, no NUL, no backslash.
    static bool IsPlainPath(std::string_view path);
    // Fixtures name the server as "{{origin}}", so their addresses hold on any port.
    static std::string WithOrigin(std::string text, std::string_view origin);

private:
    std::optional<std::filesystem::path> Find(const std::filesystem::path& relative) const;

    std::vector<std::filesystem::path> roots_;
};

}  // namespace folimo::devserver
