/*
 * Writes a body to a file that is created on the first Write, or in Finish when there was none, so
 * an empty body still yields a file. A write failure is kept in error_ until Finish reports it and
 * removes the partial file.
 */
#include "platform/http/HttpFileBody.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace folimo {

HttpFileBody::~HttpFileBody() {
    if (fd_ >= 0) ::close(fd_);
}

bool HttpFileBody::Open() {
    if (fd_ >= 0) return true;
    // A failed creation is not tried again.
    if (!error_.empty()) return false;
    std::error_code ec;
    // ec is ignored because open fails with a reason of its own when the directory is missing.
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error_ = "cannot create " + path_.filename().string() + ": " + std::strerror(errno);
        return false;
    }
    created_ = true;
    return true;
}

bool HttpFileBody::Write(std::span<const std::uint8_t> bytes) {
    if (!Open()) return false;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = "cannot write " + path_.filename().string() + ": " + std::strerror(errno);
            return false;
        }
        // write may take less than asked: 600 of 1000 bytes leaves 400 for the next turn.
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

std::optional<std::string> HttpFileBody::Finish() {
    if (!Open()) return error_;
    const int fd = fd_;
    // Given up before close, so that Discard does not close the same descriptor again; close
    // itself can still report a write error.
    fd_ = -1;
    if (::close(fd) != 0) error_ = "cannot write " + path_.filename().string() + ": " + std::strerror(errno);
    if (!error_.empty()) {
        Discard();
        return error_;
    }
    return std::nullopt;
}

void HttpFileBody::Discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (created_) {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
        created_ = false;
    }
}

}  // namespace folimo
