// Installing the Quarn player, which every own-made book needs first.
#include "framework/event/BrenvikEventName.h"
#include "framework/log/PicBookDebug.h"
#include "framework/records/PictureBooks.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "platform/files/Files.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/installer/QuarnBookDownloader.h"
#include "reading/installer/QuarnPaths.h"
#include "reading/state/RuningBehaviorStateMgr.h"

namespace folimo {

void QuarnBookDownloader::UpdatePlayer() { InstallPlayer(false); }

// The lock decides the path: the installer that gets it fetches the player, and the others either
// fetch their own book or wait.
void QuarnBookDownloader::InstallPlayer(bool isRestart) {
    const auto book = Book();
    if (!book) return;
    // Once taken, the lock is given back by OnPlayerDownloadFailed or by OnPlayerUnzipped. A new
    // way out of the install has to release it too, or other installers keep waiting.
    if (!TakePlayerLock()) {
        // Another installer fetches the player: this book's own archive comes at once, beside it.
        if (book->needUpdateBook) {
            UpdateBook(isRestart);
            return;
        }
        waitforPlayerOk = true;
        CommonToastTool::OpenCloseStartWaitAnim(true);
        // Listed, so that the poll sees the lock come free.
        if (BrenvikBook* controller = BrenvikBook::Instance()) controller->AddDownloader(book->_downloader);
        return;
    }
    isDownloading = true;
    DownloadPlayer(isRestart);
}

// Needs a book, which InstallPlayer has checked, and the player lock, which it has taken.
void QuarnBookDownloader::DownloadPlayer(bool isRestart) {
    const auto book = Book();
    const std::string code = BookCode();
    book->isDownloadError = false;
    // A restarted transfer keeps its progress and sends no new 0.01, so the bar does not jump
    // back.
    if (!isRestart) currProgress = 0;
    completed = false;
    canceled = false;
    if (BrenvikBook* controller = BrenvikBook::Instance()) controller->BindBookItem(code, book);
    Send(BrenvikEventName::BookItemHideDownloadIcon, {{"bookCode", code}, {"active", "False"}});
    if (!isRestart) Send(BrenvikEventName::BookItemShowProgress, {{"bookCode", code}, {"progress", "0.01"}});
    currDownloadType = downloadTypePlayer;
    // When the book's archive follows the player's, both run on one bar: DownloadBook sees this
    // flag and does not reset the progress.
    shareBar = book->needUpdateBook;
    // The player's file is named after its address, while a book's is named after its code. An
    // address ending in /player-3.zip gives quarn/player-3.zip.
    archiveName = QuarnPaths::ArchiveName(currPlayerUrl());
    const auto archive =
        Files::IsSafeSegment(archiveName) ? QuarnPaths::FileIn("quarn", archiveName + ".zip") : std::nullopt;
    StartTransfer(currPlayerUrl(), archive, &QuarnBookDownloader::OnPlayerDownloadFailed,
                  &QuarnBookDownloader::OnPlayerDownloaded);
}

// A cancelled transfer reports no error but still releases the lock, so another installer can take
// over.
void QuarnBookDownloader::OnPlayerDownloadFailed(const std::string& error) {
    PicBookDebug::LogError("player download failed: ", error);
    isDownloading = false;
    RuningBehaviorStateMgr::Instance().FinishDownload(BookCode());
    if (!completed && !canceled) {
        StopTransfer();
        ReportError();
    }
    downloader.reset();
    ReleasePlayerLock();
}

// Starts the unpack at once, without the flag that books use. completed stays false, as the
// install is not over until OnPlayerUnzipped.
void QuarnBookDownloader::OnPlayerDownloaded() {
    downloader.reset();
    const auto target = Files::ResolveInside(Files::PersistentDataPath(), std::filesystem::path("quarn") / "web-mobile");
    if (!target) {
        OnPlayerUnzipped(false);
        return;
    }
    UnzipOnWorker(archivePath.string(), target->string(), "", &QuarnBookDownloader::OnPlayerUnzipped);
}

void QuarnBookDownloader::OnPlayerUnzipped(bool ok) {
    const auto book = Book();
    if (!book) return;
    const std::string code = BookCode();
    if (ok) {
        // Has to come before DownloadBook, which puts the book's own name into archiveName.
        SavePlayerZipName(archiveName);
        DeleteArchive();
        // Released before the book's transfer begins, since the lock covers only the player.
        ReleasePlayerLock();
        // Installed: no later open fetches it again.
        needUpdatePlayer() = false;
        if (book->needUpdateBook) {
            isDownloading = true;
            // Calls DownloadBook and not UpdateBook, because UpdateBook(false) would clear
            // shareBar and start the bar again.
            DownloadBook(false);
        } else {
            // Nothing more to fetch: the book was already installed and only lacked the player, so
            // it opens now.
            completed = true;
            Send(BrenvikEventName::BookItemHideDownloadIcon, {{"bookCode", code}, {"active", "True"}});
            Send(BrenvikEventName::BookItemHideLoad, {{"bookCode", code}, {"active", "True"}});
            RuningBehaviorStateMgr::Instance().FinishDownload(code);
            EnterBook(book);
            isDownloading = false;
        }
    } else {
        PicBookDebug::LogError("the player archive could not be unpacked");
        isDownloading = false;
        downloader.reset();
        RuningBehaviorStateMgr::Instance().FinishDownload(code);
        ReportError();
        // A broken archive would only be resumed: the next try fetches it whole.
        DeleteArchive();
        ReleasePlayerLock();
    }
    // After a good install, a book that needs its own archive goes on in this downloader, so it
    // stays listed until OnBookUnzipped removes it.
    if (!book->needUpdateBook) Unlist();
}

}  // namespace folimo
