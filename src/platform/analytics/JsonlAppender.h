#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace folimo {

class ThreadPool;

// Appends lines to one file on a worker thread, in the order they were given, so the
// caller never waits on the disk. A file that cannot be written is reported once.
class JsonlAppender {
public:
    JsonlAppender(std::filesystem::path file, ThreadPool& workers);
    // Waits for a write under way, then writes what is still queued.
    ~JsonlAppender();
    JsonlAppender(const JsonlAppender&) = delete;
    JsonlAppender& operator=(const JsonlAppender&) = delete;

    // One line without its line end.
    void Append(std::string line);

    const std::filesystem::path& file() const { return file_; }

private:
    // Writes batches until nothing is queued; one drain runs at a time.
    void Drain();
    void Write(const std::vector<std::string>& lines);

    std::filesystem::path file_;
    ThreadPool& workers_;
    std::mutex mutex_;
    std::condition_variable idle_;
    std::vector<std::string> queued_;
    bool draining_ = false;
    bool failureReported_ = false;  // only the one running drain touches it
};

}  // namespace folimo
