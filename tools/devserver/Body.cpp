/*
 * Sends an answer body from text or a file range, with optional faults: a slow pace, an early cut,
 * a stall or no stated length. SendBody hands httplib a callback that it calls repeatedly with a
 * growing offset; each call applies the switches, then reads one piece from the BodySource and
 * writes it. The source and buffer are shared with the callback, which outlives SendBody itself.
 */
#include "Body.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "StopSignal.h"

namespace folimo::devserver {

namespace {
constexpr std::size_t kChunk = 256 * 1024;

class TextSource final : public BodySource {
public:
    explicit TextSource(std::string text) : text_(std::move(text)) {}
    std::uint64_t size() const override { return text_.size(); }
    std::size_t Read(std::uint64_t offset, char* out, std::size_t n) const override {
        // Checked before the subtraction below, which would wrap around for an offset past the
        // end.
        if (offset >= text_.size()) return 0;
        n = std::min<std::size_t>(n, text_.size() - offset);
        std::copy_n(text_.data() + offset, n, out);
        return n;
    }

private:
    std::string text_;
};

// Owns the descriptor and closes it at the end. pread takes its own offset and leaves the file
// position alone, so Read can be const.
class FileSource final : public BodySource {
public:
    FileSource(int fd, std::uint64_t first, std::uint64_t length) : fd_(fd), first_(first), length_(length) {}
    ~FileSource() override { ::close(fd_); }
    std::uint64_t size() const override { return length_; }
    std::size_t Read(std::uint64_t offset, char* out, std::size_t n) const override {
        if (offset >= length_) return 0;
        // Stays inside the range: with first 100 and length 50, a read of 20 at offset 40 takes 10
        // bytes from file position 140.
        n = std::min<std::uint64_t>(n, length_ - offset);
        const ssize_t got = ::pread(fd_, out, n, static_cast<off_t>(first_ + offset));
        return got > 0 ? static_cast<std::size_t>(got) : 0;
    }

private:
    int fd_;
    std::uint64_t first_, length_;
};
}  // namespace

std::shared_ptr<BodySource> BodySource::Text(std::string text) { return std::make_shared<TextSource>(std::move(text)); }

// Gives null when the file can't be opened; test for it before calling SendBody, which uses the
// source at once.
std::shared_ptr<BodySource> BodySource::FileRange(const std::string& path, std::uint64_t first, std::uint64_t length) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    return std::make_shared<FileSource>(fd, first, length);
}

// The callback keeps a reference to stop, so stop must live until the answer has been sent.
void SendBody(httplib::Response& response, const std::string& contentType, std::shared_ptr<BodySource> source,
              const Switches& switches, const StopSignal& stop) {
    if (source->size() == 0) {
        response.set_content("", contentType);
        return;
    }
    using Clock = std::chrono::steady_clock;
    auto buffer = std::make_shared<std::vector<char>>(kChunk);
    // Shared so that copies of the callback keep one start time; it is set at the first paced
    // step.
    const auto start = std::make_shared<std::optional<Clock::time_point>>();
    // Sends the next bytes from offset, at most length of them; false ends the answer early.
    auto next = [source, switches, &stop, buffer, start](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        if (switches.cutAfter && offset >= *switches.cutAfter) return false;
        if (switches.stallAfter && offset >= *switches.stallAfter) {
            // Keeps the connection open and silent until the client gives up or the server stops.
            stop.WaitForever();
            return false;
        }
        std::size_t n = std::min(length, buffer->size());
        // Trims the step to end right at the limit. With cutAfter 1000 the first call sends at
        // most 1000 bytes, and the call at offset 1000 returns false above. Those checks also keep
        // these subtractions from going below zero.
        if (switches.cutAfter) n = std::min<std::uint64_t>(n, *switches.cutAfter - offset);
        if (switches.stallAfter) n = std::min<std::uint64_t>(n, *switches.stallAfter - offset);
        if (switches.bytesPerSecond > 0) {
            // Small steps keep the pace even; each waits until its bytes are due.
            n = std::min<std::uint64_t>(n, std::max<std::uint64_t>(1, switches.bytesPerSecond / 20));
            if (!*start) *start = Clock::now();
            const auto due = **start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                                          static_cast<double>(offset) / static_cast<double>(switches.bytesPerSecond)));
            if (!stop.Sleep(due - Clock::now())) return false;
        }
        const std::size_t got = source->Read(offset, buffer->data(), n);
        // An empty read, from a failed or shortened file, ends the answer early instead of calling
        // again without progress.
        return got > 0 && sink.write(buffer->data(), got);
    };
    if (!switches.noLength) {
        response.set_content_provider(source->size(), contentType, std::move(next));
        return;
    }
    // Without a length httplib can't tell where the body ends, so this wrapper calls done once the
    // offset reaches the source's size.
    response.set_chunked_content_provider(contentType, [next, source](std::size_t offset, httplib::DataSink& sink) {
        if (offset >= source->size()) {
            sink.done();
            return true;
        }
        return next(offset, source->size() - offset, sink);
    });
}

}  // namespace folimo::devserver
