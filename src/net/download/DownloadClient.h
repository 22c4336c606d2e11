#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "net/download/DownloadEvents.h"
#include "net/download/PartialRecord.h"

namespace folimo {
class HttpStreamClient;
struct HttpStreamHead;
}  // namespace folimo

namespace folimo::Trelk::Utils {

// One GET of one URL into one file, resumed from the file's length, on a thread of its
// own. Its events are raised on that thread. Make it on the main thread.
class DownloadClient {
public:
    static constexpr std::size_t kBufferBytes = 4096;

    DownloadClient(std::string url, std::filesystem::path DownloadLocation, DownloadMode mode, bool DownloadAnyway);
    // The body is written in pieces of Buffer's size.
    DownloadClient(std::string url, std::filesystem::path DownloadLocation, DownloadMode mode, bool DownloadAnyway,
                   std::vector<std::uint8_t> Buffer);
    // Stops a running transfer and waits for its thread, so none outlives the client.
    ~DownloadClient();
    DownloadClient(const DownloadClient&) = delete;
    DownloadClient& operator=(const DownloadClient&) = delete;

    // Starts the transfer unless one is running.
    void StartDownloadAsync();
    // Asks the transfer to stop; it does within 100 ms and then raises completion as cancelled.
    void CancelAsync();
    bool Cancelled() const { return _Cancelled; }
    // False only after a cancel made while the transfer ran, until it has ended.
    bool CancelOK() const { return cancelOk || threadExit; }

    DownloadProgressChanged ProgressChangedEvent;
    DownloadCompleted DownloadCompletedEvent;

    std::atomic<std::int64_t> BytesDownloaded{0};
    std::atomic<std::int64_t> TotalBytesToDownload{0};
    std::atomic<std::int64_t> TotalBytesThisSession{0};
    std::atomic<std::int32_t> BytesRead{0};

private:
    enum class Next { Done, StartAgain };
    struct Outcome {
        Next next = Next::Done;
        std::optional<std::string> failure;
    };
    // The state of one request of a transfer.
    struct Attempt {
        bool resumed = false;
        std::int64_t resumedLength = 0;
        std::FILE* file = nullptr;
        std::size_t buffered = 0;  // bytes in _Buffer not yet written
        bool startAgain = false;
        bool completeUntouched = false;
        std::optional<std::string> failure;
    };

    void Transfer();
    Outcome Request(bool fresh);
    bool OnHead(Attempt& attempt, const HttpStreamHead& head);
    // Fills _Buffer and writes it whenever it is full, one progress event per write.
    bool OnChunk(Attempt& attempt, std::span<const std::uint8_t> chunk);
    bool WriteBuffer(Attempt& attempt);
    void RaiseProgress();

    std::string _url;
    std::filesystem::path _downloadLocation;
    [[maybe_unused]] DownloadMode _mode;
    std::vector<std::uint8_t> _Buffer;
    std::vector<char> fileBuffer_ = std::vector<char>(256 * 1024);
    bool _DownloadAnyway;
    const HttpStreamClient& http_;
    double timeoutSeconds_;

    std::atomic<bool> _Cancelled{false};
    std::atomic<bool> _isbusy{false};
    std::atomic<bool> cancelOk{true};
    std::atomic<bool> threadExit{true};
    // The stop signal: raised by a cancel and by the destructor; the transfer checks it.
    std::atomic<bool> cts{false};
    std::thread AsyncThread;
};

}  // namespace folimo::Trelk::Utils
