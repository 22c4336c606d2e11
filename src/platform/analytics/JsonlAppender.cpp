/*
 * Collects lines in queued_ under a mutex and lets one drain at a time swap them out and write
 * them as a batch. The draining_ flag guards that role: whoever starts a drain sets it first, and
 * Drain clears it only when it finds the queue empty under the same lock.
 */
#include "platform/analytics/JsonlAppender.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/files/Files.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/ThreadPool.h"

namespace folimo {

JsonlAppender::JsonlAppender(std::filesystem::path file, ThreadPool& workers)
    : file_(std::move(file)), workers_(workers) {}

JsonlAppender::~JsonlAppender() {
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !draining_; });
        if (queued_.empty()) return;
        draining_ = true;
    }
    Drain();
}

void JsonlAppender::Append(std::string line) {
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(std::move(line));
        // The running drain looks at the queue again under this lock before it stops, so it picks
        // this line up; a second drain beside it could write lines out of order.
        if (draining_) return;
        draining_ = true;
    }
    // Once the workers have shut down (the app is ending) the caller writes itself.
    if (!workers_.Post([this] { Drain(); })) Drain();
}

void JsonlAppender::Drain() {
    for (;;) {
        std::vector<std::string> batch;
        {
            std::lock_guard lock(mutex_);
            if (queued_.empty()) {
                draining_ = false;
                // Notified with the lock held, so a waiting destructor cannot go on and destroy
                // the condition variable during this call.
                idle_.notify_all();
                return;
            }
            batch.swap(queued_);
        }
        Write(batch);
    }
}

void JsonlAppender::Write(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text.append(line).push_back('\n');
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    int error = 0;
    const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0 || !Files::WriteAll(fd, text.data(), text.size())) error = errno ? errno : EIO;
    if (fd >= 0 && ::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 || failureReported_) return;
    failureReported_ = true;
    PlatformLog::Error("cannot append to " + file_.string() + ": " + std::strerror(error) +
                       "; later failures are not reported");
}

}  // namespace folimo
