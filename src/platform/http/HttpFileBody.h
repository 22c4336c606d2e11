#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace folimo {

// The body of an answer written to a file as it arrives. The file is created with the
// first byte (or at the end for an empty body) and removed again when the transfer
// fails, so a failed download never leaves a short file that looks complete.
class HttpFileBody {
public:
    explicit HttpFileBody(std::filesystem::path path) : path_(std::move(path)) {}
    ~HttpFileBody();
    HttpFileBody(const HttpFileBody&) = delete;
    HttpFileBody& operator=(const HttpFileBody&) = delete;

    bool Write(std::span<const std::uint8_t> bytes);
    // Closes the file; the error text when it could not be created or written.
    std::optional<std::string> Finish();
    void Discard();

private:
    bool Open();

    std::filesystem::path path_;
    int fd_ = -1;
    bool created_ = false;
    std::string error_;
};

}  // namespace folimo
