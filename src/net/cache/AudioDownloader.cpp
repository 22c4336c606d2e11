/*
 * Takes queued sound requests to decoded clips and cached files. StartDownload filters a request
 * and wakes the pump, which takes items from the front and awaits Download for each, so one
 * finishes before the next begins. Download first tries the cached file, then the network, stores
 * the received bytes and sends the clip as an event. Failures pass through downError to the back
 * of the queue until their attempts run out. The queue, the map and loaderRuning have no lock, so
 * these steps must share one thread.
 */
#include "net/cache/AudioDownloader.h"

#include <algorithm>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/DownloadEventParams.h"
#include "framework/log/PicBookDebug.h"
#include "framework/storage/Platform.h"
#include "platform/audio/AudioClip.h"
#include "platform/files/Files.h"
#include "platform/http/HttpClient.h"
#include "platform/tasks/Awaiters.h"

namespace folimo {

std::filesystem::path AudioDownloader::CacheFolder() {
    return std::filesystem::path(Platform::PERSISTENT_DATA_PATH()) / "guide_audio";
}

std::string AudioDownloader::GetSuffix(const AudioClipData& item) {
    return item.audioType == AudioType::WAV ? ".wav" : ".mp3";
}

bool AudioDownloader::AudioClipDownloaded(const std::string& fileName, const std::string& suffix) {
    // The name is checked before the disk is touched; a name that fails counts as not cached.
    return Files::IsSafeSegment(fileName + suffix) && Files::Exists(CacheFolder() / (fileName + suffix));
}

void AudioDownloader::StartDownload(std::shared_ptr<Object> item) {
    auto clip = std::dynamic_pointer_cast<AudioClipData>(item);
    if (!clip || clip->Url.empty()) return;
    const bool waiting = std::any_of(spriteDownloadQueue.begin(), spriteDownloadQueue.end(),
                                     [&clip](const std::shared_ptr<AudioClipData>& w) { return w->Url == clip->Url; });
    // Waiting and running items are both checked, because the pump moves an item out of the queue
    // before it loads.
    if (waiting || downloadingAudio.contains(clip->Url)) return;
    spriteDownloadQueue.push_back(std::move(clip));
    StartPump();
}

void AudioDownloader::StartPump() {
    if (loaderRuning) return;
    loaderRuning = true;
    Pump().Forget();
}

Task<> AudioDownloader::Pump() {
    while (!spriteDownloadQueue.empty()) {
        // The wait comes before each take, so StartDownload returns to its caller before its item
        // is touched.
        co_await DelayFrames(2);
        if (downloadingAudio.size() >= PARALLEL_DOWNLOAD_COUNT) continue;
        auto item = std::move(spriteDownloadQueue.front());
        spriteDownloadQueue.pop_front();
        downloadingAudio[item->Url] = item;
        co_await Download(std::move(item));
    }
    // No wait lies between the last empty check and this reset, so a request from the same thread
    // is either seen by the loop or starts a new pump.
    loaderRuning = false;
}

Task<> AudioDownloader::Download(std::shared_ptr<AudioClipData> item) {
    const std::string suffix = GetSuffix(*item);
    // A cached file that no longer decodes is fetched again and replaced.
    if (AudioClipDownloaded(item->fileName, suffix) && co_await ReadAudioClipFromFile(item->fileName + suffix, item->audioType)) {
        downloadingAudio.erase(item->Url);
        co_return;
    }
    HttpRequest request = HttpRequest::Get(item->Url);
    request.bodyKind = HttpBodyKind::Audio;
    request.assetName = item->fileName;
    request.timeoutSeconds = kRequestTimeoutSeconds;
    auto op = Runtime::Require().Service<HttpClient>().Send(std::move(request));
    ++item->downLoadCount;
    co_await UntilDone(op);
    // Erased on success and failure alike, while item is still held; an entry left behind would
    // make StartDownload refuse this address from then on.
    downloadingAudio.erase(item->Url);
    if (op->result() != HttpResult::Success || !op->audioClip()) {
        PicBookDebug::LogError("guide sound not loaded (", op->error(), ")");
        downError.push_back(std::move(item));
        DownLoadError();
        co_return;
    }
    const auto path = CacheFolder() / (item->fileName + suffix);
    if (!Files::CreateDirectories(CacheFolder()) || !Files::ReplaceAtomically(path, op->data()))
        PicBookDebug::LogError("guide sound not cached: ", path.filename().string());
    // Sent even when the cache write failed, since the clip is already in memory. A cache hit
    // returns earlier and sends nothing.
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::AudioDownloadSuccess,
                                                     std::make_shared<AudioLoadOverEventParams>(op->audioClip(), item->Url));
}

void AudioDownloader::DownLoadError() {
    bool requeued = false;
    while (!downError.empty()) {
        auto item = std::move(downError.back());
        downError.pop_back();
        // The count rises once per network send: after the first failure 1 < 2 requeues the item,
        // after the second 2 < 2 is false and it is let go.
        if (item->downLoadCount < MAX_DOWNLOAD_Count) {
            spriteDownloadQueue.push_back(std::move(item));
            requeued = true;
        }
    }
    // The running pump takes a retry itself; one that has stopped is started again.
    if (requeued) StartPump();
}

Task<std::shared_ptr<AudioClip>> AudioDownloader::ReadAudioClipFromFile(std::string fileName, AudioType) {
    if (!Files::IsSafeSegment(fileName) || !Files::Exists(CacheFolder() / fileName)) {
        PicBookDebug::LogWarning("guide sound not cached: ", fileName);
        co_return nullptr;
    }
    const auto path = CacheFolder() / fileName;
    // Reading and decoding run on a pool thread; the switch back below lets the caller go on with
    // the queue state on the main thread.
    co_await SwitchToThreadPool();
    auto clip = AudioClip::FromFile(path);
    co_await SwitchToMainThread();
    if (!clip) PicBookDebug::LogError("guide sound does not decode: ", fileName);
    co_return clip;
}

}  // namespace folimo
