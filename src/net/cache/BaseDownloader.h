#pragma once

#include <memory>

#include "platform/runtime/Object.h"

namespace folimo {

// A background download queue of the registry; each takes items of its own type.
class BaseDownloader {
public:
    virtual ~BaseDownloader() = default;

    // An item of another type, or without an address, is ignored.
    virtual void StartDownload(std::shared_ptr<Object> item) = 0;
    virtual void DownloadSuccess() = 0;
    // Puts failed items back or gives them up.
    virtual void DownLoadError() = 0;
    virtual void Downloading() = 0;
};

}  // namespace folimo
