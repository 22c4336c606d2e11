#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/cache/BaseDownloader.h"
#include "net/cache/BookIcon.h"
#include "platform/tasks/Task.h"

namespace folimo {

class DownLoaderMgr;

// The queue of every server picture, cached on disk as PNG under "book_covers". Results go
// out as IconOneDownloadSuccess and IconOneDownLoadError.
class BookIconDownloader : public BaseDownloader {
public:
    static constexpr int PARALLEL_DOWNLOAD_COUNT = 8;
    static constexpr int MAX_DOWNLOAD_Count = 2;
    static constexpr double kRequestTimeoutSeconds = 30;

    void StartDownload(std::shared_ptr<Object> item) override;
    void DownloadSuccess() override {}
    void DownLoadError() override;
    void Downloading() override {}

    // The cached picture of that cache name, or null when there is none or it does not decode.
    static Task<std::shared_ptr<Sprite>> ReadSpriteFromeFile(std::string cacheName);
    static std::filesystem::path CacheFolder();

    std::deque<std::shared_ptr<BookIcon>> spriteDownloadQueue;
    std::map<std::string, std::shared_ptr<BookIcon>> downloadingIcon;
    std::vector<std::shared_ptr<BookIcon>> downError;
    bool loaderRuning = false;

private:
    friend class DownLoaderMgr;
    BookIconDownloader() = default;

    Task<> Pump();
    Task<> Download(std::shared_ptr<BookIcon> icon);
    bool IsQueuedOrLoading(const std::string& url) const;
    void StartPump();
};

}  // namespace folimo
