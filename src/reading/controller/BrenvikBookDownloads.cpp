// The download queue, the installer registry and the bookkeeping once a book is downloaded.
#include <algorithm>
#include <utility>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "framework/log/PicBookDebug.h"
#include "framework/records/NewBookMarker.h"
#include "framework/records/PictureBooks.h"
#include "framework/sound/SoundManager.h"
#include "framework/storage/LocalDataMgr.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "platform/files/Files.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/installer/QuarnBookDownloader.h"
#include "reading/state/RuningBehaviorStateMgr.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

namespace {
// The map is taken by value and moved into the payload, so callers can pass a braced list without
// a further copy.
void SendBookEvent(std::string_view name, std::map<std::string, std::string> dict) {
    BrenvikEventManager::Instance().SendEventMessage(name, CommonDictDataEventParams::Of(std::move(dict)));
}

// An archive the host could not unpack is of no further use.
void DeleteMirelArchive(const std::string& bookCode) {
    // The code becomes part of a file path, so one that fails the segment check deletes nothing.
    // The delete also needs ResolveInside to yield a path.
    if (!Files::IsSafeSegment(bookCode)) return;
    if (const auto path = Files::ResolveInside(Files::PersistentDataPath() / "mirelbook", bookCode + ".zip"))
        Files::DeleteRecursive(*path);
}
}  // namespace

// Only queues the job; StartQueuedJob picks it up later. A job without a book is refused here
// because the queue searches and DownloadInfo::Start dereference bookItemData without a check.
void BrenvikBook::AddDownloadInfo(std::shared_ptr<DownloadInfo> job) {
    if (!job || !job->bookItemData) {
        PicBookDebug::LogError("download job without a book dropped");
        return;
    }
    const auto& book = job->bookItemData;
    const std::string code = book->bookCode.value_or("");
    // Nothing performs a host-only download: the open rules show the unavailable tip instead.
    if (job->downloadType == DownloadInfo::downloadTypeSDK) {
        PicBookDebug::Log("host-only download job dropped: ", code);
        return;
    }
    // A book already transferring or unpacking is left alone, and the return comes before the
    // event so its tile does not fall back to the queuing display.
    if ((book->_downloader && book->_downloader->IsUpdating()) || book->IsUnzipping) return;

    SendBookEvent(BrenvikEventName::BookItemShowQueuing, {{"bookCode", code}});
    // One entry per book code: a repeated request resets the job already queued and drops the new
    // one, so the old job keeps its place and its downloadType. Clearing working gives its slot
    // back and makes it eligible for StartQueuedJob again.
    if (auto queued = FindDownloadInfo(code)) {
        queued->working = false;
        queued->completed = false;
        queued->forceStart = true;
        return;
    }
    downloadQueue.push_back(std::move(job));
}

// Returns shared ownership, so the job outlives its removal from the queue for as long as the
// caller holds it. Null when no job has the code.
std::shared_ptr<DownloadInfo> BrenvikBook::FindDownloadInfo(const std::string& bookCode) const {
    const auto it = std::find_if(downloadQueue.begin(), downloadQueue.end(),
                                 [&](const auto& job) { return job->bookItemData->bookCode == bookCode; });
    return it == downloadQueue.end() ? nullptr : *it;
}

void BrenvikBook::RemoveDownloadInfo(const std::string& bookCode) {
    const auto it = std::find_if(downloadQueue.begin(), downloadQueue.end(),
                                 [&](const auto& job) { return job->bookItemData->bookCode == bookCode; });
    if (it != downloadQueue.end()) downloadQueue.erase(it);
}

// Starts at most one job per call, the oldest that is neither working nor completed. With a limit
// of 2 and a queue of working, idle, idle, one call starts the second job; the next call counts 2
// working and returns.
void BrenvikBook::StartQueuedJob() {
    const auto working = std::count_if(downloadQueue.begin(), downloadQueue.end(), [](const auto& job) { return job->working; });
    if (working >= MaxThreadCount) return;
    const auto next = std::find_if(downloadQueue.begin(), downloadQueue.end(),
                                   [](const auto& job) { return !job->working && !job->completed; });
    // Held: Start may reach back into the queue.
    if (next != downloadQueue.end()) std::shared_ptr<DownloadInfo>(*next)->Start();
}

// The list holds an installer once, by pointer. The dictionary is keyed by book code and
// try_emplace keeps the first entry, so a second installer for the same book joins the list but
// does not replace the first in the dictionary.
void BrenvikBook::AddDownloader(const std::shared_ptr<QuarnBookDownloader>& downloader) {
    if (!downloader) return;
    if (!IsListed(downloader.get())) _downloaders.push_back(downloader);
    _downloadersDict.try_emplace(downloader->BookCode(), downloader);
}

void BrenvikBook::RemoveDownloader(const QuarnBookDownloader* downloader) {
    if (!downloader) return;
    // Held until the end: the list may hold the last reference to the caller.
    std::shared_ptr<QuarnBookDownloader> keep;
    if (const auto it = std::find_if(_downloaders.begin(), _downloaders.end(),
                                     [downloader](const auto& d) { return d.get() == downloader; });
        it != _downloaders.end()) {
        keep = *it;
        _downloaders.erase(it);
    }
    // The dictionary entry and the queued job go by book code, even when the pointer was not in
    // the list. Removing the job also frees its slot, since StartQueuedJob counts only jobs still
    // in the queue.
    const std::string code = downloader->BookCode();
    _downloadersDict.erase(code);
    RemoveDownloadInfo(code);
}

void BrenvikBook::RestartDownloaders() {
    ForEachDownloader([](QuarnBookDownloader& d) {
        if (!d.IsCompleted()) d.Restart();
    });
}

bool BrenvikBook::IsListed(const QuarnBookDownloader* downloader) const {
    return std::any_of(_downloaders.begin(), _downloaders.end(), [downloader](const auto& d) { return d.get() == downloader; });
}

void BrenvikBook::ForEachDownloader(const std::function<void(QuarnBookDownloader&)>& fn) {
    // The callback may add or remove installers, which would invalidate iterators into the live
    // list. The copy also keeps each one alive during the loop, and the IsListed check skips those
    // removed meanwhile: with A, B and C, if A's call removes B, C is next. Additions wait for the
    // next pass.
    const auto snapshot = _downloaders;
    for (const auto& downloader : snapshot)
        if (IsListed(downloader.get())) fn(*downloader);
}

// Host answers carry only a book code, so DownloadInfo::Start binds the book here first. A later
// bind for the same code replaces the earlier one.
void BrenvikBook::BindBookItem(const std::string& bookCode, std::shared_ptr<PictureBooks> book) {
    dictBookCode2BookItem[bookCode] = std::move(book);
}

std::shared_ptr<PictureBooks> BrenvikBook::FindBookItem(const std::string& bookCode) const {
    // Uses find rather than operator[], so asking for an unknown code does not insert an empty
    // entry.
    const auto it = dictBookCode2BookItem.find(bookCode);
    return it == dictBookCode2BookItem.end() ? nullptr : it->second;
}

void BrenvikBook::DownLoadOverEvent(const std::shared_ptr<PictureBooks>& book) {
    if (!RuningBehaviorStateMgr::Instance().IsReading())
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayClipByPath("Sound/S3", false, 1, nullptr);
    if (!book) {
        PicBookDebug::LogError("download finished without a book");
        return;
    }
    const std::string code = book->bookCode.value_or("");
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance())
        analytics->DownloadSucceed(book->bookName.value_or(""), code, book->GetBookType());

    // A reference to the manager's own list, so the push_back below changes the shared records and
    // not a copy.
    auto& records = LoadBookDataMgr::Instance().DownloadBooks;
    // A repeated finish for a recorded book ends here: no second record, storage write or
    // DownloadEnd event.
    if (std::any_of(records.begin(), records.end(), [&](const DownLoadBook& r) { return r.bookCode == code; })) return;
    // A Mirel book names no folder: its record carries no story name at all.
    records.push_back(DownLoadBook{book->coverUrl, book->bookCode, book->bookName,
                                   book->MadeByBrenvik() ? book->storyName : std::nullopt, book->free});
    // Stored before DownloadEnd goes out, so a listener that rereads the saved list finds the new
    // book.
    LocalDataMgr::Instance().WriteDownLoadBookList(records);
    CallSDKGetMomory();
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::DownloadEnd,
                                                     std::make_shared<CommonStringDataEventParams>(code));
    RuningBehaviorStateMgr::Instance().FinishDownload(code);
}

void BrenvikBook::SDKCallDownloadOver(const std::string& bookCode) {
    // An unbound code passes null, which DownLoadOverEvent logs and returns from;
    // SetBookDownloaded still runs for that code.
    DownLoadOverEvent(FindBookItem(bookCode));
    LoadBookDataMgr::Instance().SetBookDownloaded(bookCode);
}

void BrenvikBook::SDKCallDownloading(const std::string& bookCode, const std::string& progress) {
    if (FindBookItem(bookCode)) LoadBookDataMgr::Instance().SetBookDownloading(bookCode, progress);
}

void BrenvikBook::SDKCallDecompress(const std::string& bookCode, bool result) {
    if (!result) {
        // Not a download: nothing is recorded and a fresh transfer replaces the archive.
        PicBookDebug::LogError("the host could not unpack book ", bookCode);
        DeleteMirelArchive(bookCode);
        SendBookEvent(BrenvikEventName::BookItemDownloadError, {{"bookCode", bookCode}, {"msg", ""}});
        return;
    }
    SDKCallDownloading(bookCode, "100");
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) {
        const auto book = FindBookItem(bookCode);
        analytics->UnZipSuccess(book ? book->bookName.value_or("") : "");
    }
    // Written before the finish is announced, because DownloadBookUI::Bind reads this marker to
    // decide on the new badge and may run in response to that event.
    NewBookMarker::Write(bookCode, "1");
    SDKCallDownloadOver(bookCode);
}

}  // namespace folimo
