/*
 * Downloads one item, repeating failed transfers, and leaves the whole outcome in that item.
 * Download builds a request from the item, waits for the answer, then either decodes and stores
 * the body or counts the failure and goes round again. The caller gets back the same pointer on
 * success and on failure, so downloadState has to be read.
 */
#include "shell/request/ResDownloader.h"

#include "framework/log/PicBookDebug.h"
#include "platform/files/Files.h"
#include "platform/http/HttpClient.h"
#include "platform/image/Sprite.h"

namespace folimo {

namespace {
// The item's downloadParams travel in a POST alone; without them the POST body is empty. A GET
// sends just the address.
HttpRequest BuildRequest(const DownResItem& item, HttpVerb verb) {
    HttpRequest request = HttpRequest::Get(item.url);
    if (verb == HttpVerb::kHttpVerbPOST) {
        request = HttpRequest::Post(item.url, item.downloadParams ? json::DumpCompact(*item.downloadParams) : "");
        request.headers.Add("Content-Type", "application/json");
    }
    request.assetName = item.fileName;
    if (item.resType == DownloadFileType::Sprite) request.bodyKind = HttpBodyKind::Image;
    if (item.resType == DownloadFileType::AudioClip) request.bodyKind = HttpBodyKind::Audio;
    // A sprite or audio item changed bodyKind above and takes the media time-out.
    if (request.bodyKind != HttpBodyKind::Bytes) request.timeoutSeconds = ResDownloader::kMediaTimeOut;
    return request;
}

std::string AddressOf(const DownResItem& item) { return item.url.substr(0, item.url.find('?')); }
}  // namespace

Task<std::shared_ptr<DownResItem>> ResDownloader::Download(std::shared_ptr<DownResItem> item, HttpVerb verb) {
    while (true) {
        auto op = Runtime::Require().Service<HttpClient>().Send(BuildRequest(*item, verb));
        co_await UntilDone(op);
        if (op->result() == HttpResult::Success) {
            item->downloadState = DownloadState::Success;
            // The raw bytes are kept beside the decoded sprite or clip because Store writes these
            // bytes to disk.
            item->fileBytes = op->data();
            if (item->resType == DownloadFileType::Sprite) item->Sp = Sprite::Create(op->texture(), item->fileName);
            if (item->resType == DownloadFileType::AudioClip) item->Ac = op->audioClip();
            // A failed store is not a transfer fault: another attempt would not mend it.
            if (!item->localStorePath.empty() && item->IsStoredKind() && !Store(*item)) {
                item->downloadState = DownloadState::Fail;
                PicBookDebug::LogError("download not stored: ", item->downloadinfo);
            }
            co_return item;
        }
        item->downloadState = DownloadState::Fail;
        // Each failed attempt overwrites this text, and a later success leaves it in place, so it
        // does not tell whether the download worked.
        item->downloadinfo = op->error() + " (" + AddressOf(*item) + ")";
        PicBookDebug::LogError("download failed: ", item->downloadinfo);
        // With retryCount 2 and a counter of 0, the attempts that fail see 0, 1 and 2, and the
        // third one gives up. The counter lives in the item and is not set back here.
        if (item->retryCounter >= item->retryCount) {
            PicBookDebug::LogError("download given up after ", item->retryCount, " repeats: ", AddressOf(*item));
            co_return item;
        }
        ++item->retryCounter;
        PicBookDebug::Log("download attempt ", item->retryCounter + 1, ": ", AddressOf(*item));
    }
}

bool ResDownloader::Store(DownResItem& item) {
    const std::string name = item.fileName + item.fileExtension;
    // The name is checked before the folder is made, so a refused name leaves no new folder
    // behind.
    if (!Files::IsSafeSegment(name)) {
        item.downloadinfo = "the file name is not a plain file name (" + AddressOf(item) + ")";
        return false;
    }
    if (!Files::CreateDirectories(item.localStorePath)) {
        item.downloadinfo = "cannot create the folder " + item.localStorePath;
        return false;
    }
    const auto target = Files::ResolveInside(item.localStorePath, name);
    if (!target) {
        item.downloadinfo = "the file would lie outside " + item.localStorePath;
        return false;
    }
    if (!Files::ReplaceAtomically(*target, item.fileBytes)) {
        item.downloadinfo = "cannot write " + target->string();
        return false;
    }
    return true;
}

}  // namespace folimo
