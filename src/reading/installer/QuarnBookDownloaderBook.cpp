// Own-made book archives, unpacked into the player, and Mirel archives, handed to the host.
#include <system_error>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "framework/log/PicBookDebug.h"
#include "framework/records/NewBookMarker.h"
#include "framework/records/PictureBooks.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "platform/files/Files.h"
#include "platform/runtime/Runtime.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/installer/QuarnBookDownloader.h"
#include "reading/installer/QuarnPaths.h"
#include "reading/state/RuningBehaviorStateMgr.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

namespace {
// Both kinds of download report here with the same serverType, so madeByBrenvik is what tells them
// apart: DownloadBook passes true, DownloadMirelBook false.
void LogServerType(const PictureBooks& book, bool madeByBrenvik) {
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance())
        analytics->CustomAmplitudeEvent("Download server type", json::Json{{"serverType", "Brenvik"},
                                                                           {"bookName", book.bookName.value_or("")},
                                                                           {"bookCode", book.bookCode.value_or("")},
                                                                           {"madeByBrenvik", madeByBrenvik ? "YES" : "NO"}});
}

// Sent only after an unpack has succeeded; while a download starts, "active" goes out as "False"
// instead.
std::map<std::string, std::string> Downloaded(const std::string& code) {
    return {{"bookCode", code}, {"active", "True"}, {"downloaded", "True"}};
}
}  // namespace

void QuarnBookDownloader::UpdateBook(bool isRestart) {
    // A fresh download has its own bar; only the one chained to the player shares it.
    if (!isRestart) shareBar = false;
    // DownloadBook does not raise this flag itself, so whoever calls it does so first;
    // OnPlayerUnzipped follows the same rule.
    isDownloading = true;
    DownloadBook(isRestart);
}

// Reached from UpdateBook for a book alone, or from OnPlayerUnzipped once the player is in place.
// The transfer ends in OnBookDownloaded or OnBookDownloadFailed.
void QuarnBookDownloader::DownloadBook(bool isRestart) {
    const auto book = Book();
    if (!book) return;
    const std::string code = BookCode();
    book->isDownloadError = false;
    RuningBehaviorStateMgr::Instance().ChangeState(BehaviorStatus::Downloading, book);
    // Both must be false before the transfer starts: OnBookDownloadFailed reports an error only
    // then, so a value left from an earlier run would silence a real failure.
    completed = false;
    canceled = false;
    LogServerType(*book, true);
    Send(BrenvikEventName::BookItemHideDownloadIcon, {{"bookCode", code}, {"active", "False"}});
    // After the player the bar simply goes on.
    if (!shareBar && !isRestart) {
        Send(BrenvikEventName::BookItemShowProgress, {{"bookCode", code}, {"progress", "0.01"}});
        currProgress = 0;
    }
    currDownloadType = downloadTypeBook;
    // Only remembered here. OnBookUnzipped saves the name after a good unpack, so a failed one
    // records nothing.
    archiveName = QuarnPaths::ArchiveName(currBookUrl);
    // The file is named by the book code, but the folder for bookId is tested too, so a book with
    // nowhere to unpack gets no archive path. Code "b12" gives quarn/b12.zip.
    const auto archive = Files::IsSafeSegment(code) && QuarnPaths::BookFolder(bookId)
                             ? QuarnPaths::FileIn("quarn", code + ".zip")
                             : std::nullopt;
    if (!StartTransfer(currBookUrl, archive, &QuarnBookDownloader::OnBookDownloadFailed,
                       &QuarnBookDownloader::OnBookDownloaded))
        return;
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::StartDownload,
                                                     std::make_shared<CommonStringDataEventParams>(code));
}

// Serves own-made and Mirel books alike, as both transfers name it as their failure handler.
void QuarnBookDownloader::OnBookDownloadFailed(const std::string& error) {
    PicBookDebug::LogError("book download failed: ", error);
    const auto book = Book();
    isDownloading = false;
    RuningBehaviorStateMgr::Instance().FinishDownload(BookCode());
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance(); analytics && book)
        analytics->DownloadFailed(book->bookName.value_or(""), BookCode(), book->GetBookType());
    // A cancelled transfer, or one that had already completed, ends quietly: the state above is
    // still cleared, but no error is reported.
    if (!completed && !canceled) {
        StopTransfer();
        ReportError();
    }
    downloader.reset();
}

// Unpacks nothing itself: it raises needUnzipBV and leaves the work to UnzipBV. With completed
// set, a failure heard later is not reported to the reader.
void QuarnBookDownloader::OnBookDownloaded() {
    completed = true;
    downloader.reset();
    needUnzipBV = true;
}

// Hands the archive to a worker and returns; the outcome comes back through OnBookUnzipped, which
// does all the tidying up.
void QuarnBookDownloader::UnzipBV() {
    const auto book = Book();
    if (!book) return;
    // Stays set while the worker runs; OnBookUnzipped clears it as its last step, on success and
    // on failure.
    book->IsUnzipping = true;
    const auto target = QuarnPaths::BookFolder(bookId);
    // A book without a target folder counts as a failed unpack, so the error report, the archive's
    // removal and the unlisting happen in one place.
    if (!target) {
        OnBookUnzipped(false);
        return;
    }
    UnzipOnWorker(archivePath.string(), target->string(),
                  Runtime::Require().settings().GetString("book_archive_password"), &QuarnBookDownloader::OnBookUnzipped);
}

// Ends an own-made book's download. Success records the archive name and the new-book mark before
// the events go out; failure closes the download and deletes the archive.
void QuarnBookDownloader::OnBookUnzipped(bool ok) {
    const auto book = Book();
    if (!book) return;
    const std::string code = BookCode();
    if (ok) {
        SaveBookZipName(archiveName);
        NewBookMarker::Write(code, "1");
        DeleteArchive();
        Send(BrenvikEventName::BookItemHideDownloadIcon, Downloaded(code));
        Send(BrenvikEventName::BookItemHideLoad, Downloaded(code));
        if (BrenvikBook* controller = BrenvikBook::Instance()) {
            controller->DownLoadOverEvent(book);
            LoadBookDataMgr::Instance().SetBookDownloaded(code);
            controller->CallSDKGetMomory();
        }
        isDownloading = false;
        // Installed: the next open goes straight to the book.
        book->needUpdateBook = false;
        shareBar = false;
        Unlist();
        // Sent after isDownloading and needUpdateBook are settled, so a handler that looks at them
        // finds the book installed.
        Send(BrenvikEventName::BookItemSyncIsLoad, Downloaded(code));
    } else {
        PicBookDebug::LogError("book archive could not be unpacked: ", code);
        isDownloading = false;
        downloader.reset();
        RuningBehaviorStateMgr::Instance().FinishDownload(code);
        ReportError();
        // A broken archive would only be resumed: the next try fetches it whole.
        DeleteArchive();
        shareBar = false;
        Unlist();
    }
    book->IsUnzipping = false;
}

// Differs from DownloadBook in that the address comes from the book record, the bar is never
// shared with a player transfer, and the host does the unpacking.
void QuarnBookDownloader::DownloadMirelBook(bool isRestart) {
    const auto book = Book();
    if (!book) return;
    const std::string code = BookCode();
    book->isDownloadError = false;
    RuningBehaviorStateMgr::Instance().ChangeState(BehaviorStatus::Downloading, book);
    currProgress = 0;
    // needUpdatePlayer() yields a reference, so this writes the flag itself.
    needUpdatePlayer() = false;
    completed = false;
    canceled = false;
    LogServerType(*book, false);
    Send(BrenvikEventName::BookItemHideDownloadIcon, {{"bookCode", code}, {"active", "False"}});
    if (!isRestart) Send(BrenvikEventName::BookItemShowProgress, {{"bookCode", code}, {"progress", "0.01"}});
    isDownloading = true;
    currDownloadType = downloadTypeBook;
    currBookUrl = book->brenvikUrl;
    shareBar = false;
    // The name keeps its .tmp ending until UnzipMirel renames the file. Code "b12" arrives as
    // mirelbook/b12.zip.tmp and becomes mirelbook/b12.zip.
    const auto archive = Files::IsSafeSegment(code) ? QuarnPaths::FileIn("mirelbook", code + ".zip.tmp") : std::nullopt;
    StartTransfer(currBookUrl, archive, &QuarnBookDownloader::OnBookDownloadFailed,
                  &QuarnBookDownloader::OnMirelDownloaded);
}

void QuarnBookDownloader::OnMirelDownloaded() {
    completed = true;
    downloader.reset();
    needUnzipMirel = true;
}

// Checks and renames the archive, then asks the host to unpack it. The answer is passed to the
// main thread, where OnMirelUnzipped finishes the download.
void QuarnBookDownloader::UnzipMirel() {
    const auto book = Book();
    BrenvikBook* controller = BrenvikBook::Instance();
    if (!book || !controller) return;
    const std::string code = BookCode();
    book->IsUnzipping = true;
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->StartUnZip(book->bookName.value_or(""));
    const auto complete = QuarnPaths::FileIn("mirelbook", code + ".zip");
    if (archivePath.empty() || !Files::Exists(archivePath) || !complete) {
        // A transfer that reported completion without its file is no download.
        PicBookDebug::LogError("Mirel archive missing after its transfer: ", code);
        isDownloading = false;
        RuningBehaviorStateMgr::Instance().FinishDownload(code);
        ReportError();
        Unlist();
        book->IsUnzipping = false;
        return;
    }
    std::error_code error;
    // The error_code form returns a failure instead of throwing. A .zip left by an earlier try is
    // replaced, as rename overwrites an existing file.
    std::filesystem::rename(archivePath, *complete, error);
    if (error) PicBookDebug::LogError("Mirel archive not renamed: ", error.message());
    archivePath = *complete;
    // The answer may come after this downloader is gone. The weak copy does not keep it alive, and
    // the inner callback tests it just before it uses this.
    std::weak_ptr<bool> life = alive_;
    controller->CallSDKDecompress(book, [this, life, controller](const json::Json& answer) {
        controller->RunFuncInMainThread(
            [this, life](const FuncInfo::Param& param) {
                // Only the exact text "True" means success. An answer with no readable result is
                // passed on as "" and so counts as a failed unpack.
                const auto result = param.find("result");
                if (!life.expired()) OnMirelUnzipped(result != param.end() && result->second == "True");
            },
            {{"result", json::TextOf(answer, "result").value_or("")}});
    });
}

void QuarnBookDownloader::OnMirelUnzipped(bool ok) {
    const auto book = Book();
    BrenvikBook* controller = BrenvikBook::Instance();
    if (!book || !controller) return;
    const std::string code = BookCode();
    // A failed unpack is no download: the controller reports the error and drops the archive.
    if (ok) Send(BrenvikEventName::BookItemHideLoad, Downloaded(code));
    controller->SDKCallDecompress(code, ok);
    if (!ok) {
        // Stays set until the next DownloadMirelBook clears it.
        book->isDownloadError = true;
        RuningBehaviorStateMgr::Instance().FinishDownload(code);
    }
    // Runs for a failed unpack too, whereas OnBookUnzipped asks for it only after success.
    controller->CallSDKGetMomory();
    isDownloading = false;
    Unlist();
    book->IsUnzipping = false;
    if (ok) Send(BrenvikEventName::BookItemSyncIsLoad, Downloaded(code));
}

}  // namespace folimo
