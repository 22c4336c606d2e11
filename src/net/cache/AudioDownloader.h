#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/cache/AudioClipData.h"
#include "net/cache/BaseDownloader.h"
#include "platform/tasks/Task.h"

namespace folimo {

class AudioClip;
class DownLoaderMgr;

// The queue of the guides' sounds, fetched one at a time into "guide_audio" as downloaded.
// A newly cached sound goes out as AudioDownloadSuccess; one that fails twice is dropped.
class AudioDownloader : public BaseDownloader {
public:
    static constexpr int PARALLEL_DOWNLOAD_COUNT = 3;
    static constexpr int MAX_DOWNLOAD_Count = 2;
    static constexpr double kRequestTimeoutSeconds = 30;

    void StartDownload(std::shared_ptr<Object> item) override;
    void DownloadSuccess() override {}
    void DownLoadError() override;
    void Downloading() override {}

    // fileName includes its suffix. Null, logged, when it is not cached or does not decode.
    static Task<std::shared_ptr<AudioClip>> ReadAudioClipFromFile(std::string fileName, AudioType audioType);
    static bool AudioClipDownloaded(const std::string& fileName, const std::string& suffix);
    static std::string GetSuffix(const AudioClipData& item);
    static std::filesystem::path CacheFolder();

    std::deque<std::shared_ptr<AudioClipData>> spriteDownloadQueue;
    std::map<std::string, std::shared_ptr<AudioClipData>> downloadingAudio;
    std::vector<std::shared_ptr<AudioClipData>> downError;
    bool loaderRuning = false;

private:
    friend class DownLoaderMgr;
    AudioDownloader() = default;

    Task<> Pump();
    Task<> Download(std::shared_ptr<AudioClipData> item);
    void StartPump();
};

}  // namespace folimo
