#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "net/download/HandlerList.h"

namespace folimo::Trelk::Utils {

// Stored by the client; every caller passes Resumable and the transfer is the same for both.
enum class DownloadMode { Resumable, NonResumable };

struct OnProgressChangedEvent {
    std::int64_t BytesReceived = 0;
    std::int64_t TotalBytesToReceive = 0;  // -1: the answer declared no length
    std::int64_t TotalBytesThisSession = 0;
    std::int32_t Progress = 0;  // 0..100; 0 while the total is unknown or 0
};

struct OnDownloadCompletedEvent {
    std::optional<std::string> error;  // none: the file is complete (or the transfer was cancelled)
    bool Cancelled = false;
};

using DownloadProgressChanged = HandlerList<const OnProgressChangedEvent&>;
using DownloadCompleted = HandlerList<const OnDownloadCompletedEvent&>;

}  // namespace folimo::Trelk::Utils
