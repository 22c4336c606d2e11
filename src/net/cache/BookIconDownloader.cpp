/*
 * Loads pictures by address, from the disk cache if possible and otherwise from the network, and
 * reports each outcome as an event. StartDownload drops repeats and wakes the pump, which starts
 * downloads without awaiting them, so several run side by side up to the limit. downloadingIcon
 * counts the running ones and, with the queue, tells which addresses are taken. A network picture
 * is announced first and written to the cache afterwards on a worker. Failures go through
 * DownLoadError, which requeues them or reports them as lost.
 */
#include "net/cache/BookIconDownloader.h"

#include <algorithm>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/DownloadEventParams.h"
#include "framework/log/PicBookDebug.h"
#include "framework/storage/Platform.h"
#include "net/cache/CacheFileName.h"
#include "platform/files/Files.h"
#include "platform/http/HttpClient.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/Texture2D.h"
#include "platform/tasks/Awaiters.h"

namespace folimo {

namespace {
std::filesystem::path CachePath(const std::string& cacheName) {
    return BookIconDownloader::CacheFolder() / (cacheName + ".png");
}

// Success and failure share one payload type; listeners tell them apart by the event name or by
// the sprite, which is still null after a failed load.
void SendResult(std::string_view eventName, const std::shared_ptr<BookIcon>& icon) {
    auto params = std::make_shared<IconDownLoadOverParams>();
    params->bookIcon = icon;
    BrenvikEventManager::Instance().SendEventMessage(eventName, std::move(params));
}

// A large cover's encode and write must not stall a frame; the rename keeps a reader from seeing half a file.
void WriteCacheInBackground(std::shared_ptr<Texture2D> texture, std::filesystem::path path) {
    // The closure owns the texture and the path, so both outlive the download that posted it.
    auto write = [texture = std::move(texture), path = std::move(path)] {
        const auto png = EncodePng(texture->image());
        // The checks run in order and stop at the first failure, so an empty encode never replaces
        // an existing cache file.
        if (png.empty() || !Files::CreateDirectories(path.parent_path()) || !Files::ReplaceAtomically(path, png))
            PicBookDebug::LogError("cover cache not written: ", path.filename().string());
    };
    if (!Runtime::Require().Workers().Post(std::move(write))) PicBookDebug::LogWarning("cover cache not written: closing");
}
}  // namespace

std::filesystem::path BookIconDownloader::CacheFolder() {
    return std::filesystem::path(Platform::PERSISTENT_DATA_PATH()) / "book_covers";
}

void BookIconDownloader::StartDownload(std::shared_ptr<Object> item) {
    auto icon = std::dynamic_pointer_cast<BookIcon>(item);
    if (!icon || icon->url.empty() || IsQueuedOrLoading(icon->url)) return;
    spriteDownloadQueue.push_back(std::move(icon));
    StartPump();
}

bool BookIconDownloader::IsQueuedOrLoading(const std::string& url) const {
    return downloadingIcon.contains(url) ||
           std::any_of(spriteDownloadQueue.begin(), spriteDownloadQueue.end(),
                       [&url](const std::shared_ptr<BookIcon>& waiting) { return waiting->url == url; });
}

void BookIconDownloader::StartPump() {
    if (loaderRuning) return;
    loaderRuning = true;
    Pump().Forget();
}

Task<> BookIconDownloader::Pump() {
    while (!spriteDownloadQueue.empty()) {
        co_await DelayFrames(2);
        // With 8 entries running the loop goes round and waits two more frames, leaving the item
        // at the front of the queue.
        if (downloadingIcon.size() >= PARALLEL_DOWNLOAD_COUNT) continue;
        auto icon = std::move(spriteDownloadQueue.front());
        spriteDownloadQueue.pop_front();
        // Entered before Download starts, so the limit and the duplicate check count it at once.
        downloadingIcon[icon->url] = icon;
        // Not awaited, unlike the sound queue; the pump may therefore end while downloads are
        // still running.
        Download(std::move(icon)).Forget();
    }
    loaderRuning = false;
}

Task<> BookIconDownloader::Download(std::shared_ptr<BookIcon> icon) {
    const std::string cacheName = CacheFileName(icon->url);
    // A cache hit leaves downLoadCount alone, so only network sends use up attempts.
    if (auto cached = co_await ReadSpriteFromeFile(cacheName)) {
        downloadingIcon.erase(icon->url);
        icon->sprite = std::move(cached);
        SendResult(BrenvikEventName::IconOneDownloadSuccess, icon);
        co_return;
    }
    HttpRequest request = HttpRequest::Get(icon->url);
    request.bodyKind = HttpBodyKind::Image;
    request.assetName = cacheName;
    request.timeoutSeconds = kRequestTimeoutSeconds;
    auto op = Runtime::Require().Service<HttpClient>().Send(std::move(request));
    ++icon->downLoadCount;
    co_await UntilDone(op);
    // Erased before any event goes out, so a listener that asks for the same address again is not
    // refused as still loading.
    downloadingIcon.erase(icon->url);
    if (op->result() == HttpResult::Success && op->texture()) {
        icon->sprite = Sprite::Create(op->texture(), cacheName);
        SendResult(BrenvikEventName::IconOneDownloadSuccess, icon);
        // The sprite and the worker share this texture; listeners do not wait for the disk.
        WriteCacheInBackground(op->texture(), CachePath(cacheName));
    } else {
        PicBookDebug::LogError("cover not loaded (", op->error(), ")");
        downError.push_back(std::move(icon));
        DownLoadError();
    }
}

void BookIconDownloader::DownLoadError() {
    bool requeued = false;
    while (!downError.empty()) {
        auto icon = std::move(downError.back());
        downError.pop_back();
        // One failed send gives 1 < 2 and a retry at the back of the queue; the second gives 2 and
        // the error event, so listeners hear of a failure only once it is final.
        if (icon->downLoadCount < MAX_DOWNLOAD_Count) {
            spriteDownloadQueue.push_back(std::move(icon));
            requeued = true;
        } else {
            SendResult(BrenvikEventName::IconOneDownLoadError, icon);
        }
    }
    // Without this a retry would wait for some later request to start the pump again.
    if (requeued) StartPump();
}

Task<std::shared_ptr<Sprite>> BookIconDownloader::ReadSpriteFromeFile(std::string cacheName) {
    const auto path = CachePath(cacheName);
    if (!Files::Exists(path)) co_return nullptr;
    // File reading and decoding leave the main thread here; the switch back comes before the
    // sprite is made and before Download touches the shared map.
    co_await SwitchToThreadPool();
    std::shared_ptr<Texture2D> texture;
    if (auto bytes = Files::ReadBytes(path)) texture = Texture2D::FromBytes(*bytes, cacheName);
    co_await SwitchToMainThread();
    // A file that does not decode is downloaded again and replaced.
    if (!texture) co_return nullptr;
    co_return Sprite::Create(std::move(texture), cacheName);
}

}  // namespace folimo
