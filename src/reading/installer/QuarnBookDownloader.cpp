/*
 * Holds the installer's common machinery for the player, own-made books and Mirel archives.
 * GetQuarnBookUI compares installed versions with the addresses on offer. StartTransfer fetches an
 * archive, UpdateDownloadManager drives it frame by frame, and UnzipOnWorker unpacks off the main
 * thread and brings the result back to it. The player's address, its update flag and its lock are
 * shared by all installers, and the lock lets one of them install the player while others wait.
 * The book is held weakly, so Book() can return null at any step.
 */
#include "reading/installer/QuarnBookDownloader.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "framework/log/PicBookDebug.h"
#include "framework/records/PictureBooks.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "net/download/DownloadManager.h"
#include "net/download/ZipUtil.h"
#include "net/login/LoginAccountLogic.h"
#include "platform/files/Files.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Screen.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/installer/QuarnPaths.h"
#include "reading/state/RuningBehaviorStateMgr.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

namespace {
struct PlayerFlag {
    bool needUpdatePlayer = false;
};

struct BvBookReadTimes {
    std::map<std::string, std::int64_t> bvBookReadTimes;
};

// lockOwner is only compared with an installer's address, never followed. The destructor clears
// it, so that a later installer created at the same address cannot pass for the holder.
struct PlayerState {
    std::string currPlayerUrl;
    // The installer installing the player; null while none is.
    const QuarnBookDownloader* lockOwner = nullptr;
};
PlayerState& Player() { return RuntimeStatic<PlayerState>::Get(); }
}  // namespace

bool& QuarnBookDownloader::needUpdatePlayer() { return RuntimeStatic<PlayerFlag>::Get().needUpdatePlayer; }

void QuarnBookDownloader::SetBvBookReadTime(const std::string& bookCode, std::int64_t seconds) {
    RuntimeStatic<BvBookReadTimes>::Get().bvBookReadTimes[bookCode] = seconds;
}

std::int64_t QuarnBookDownloader::GetBvBookReadTime(const std::string& bookCode) {
    const auto& times = RuntimeStatic<BvBookReadTimes>::Get().bvBookReadTimes;
    const auto it = times.find(bookCode);
    return it == times.end() ? -1 : it->second;
}

// Deletes nothing when QuarnPaths yields no folder for the name or the folder does not exist.
bool QuarnBookDownloader::RemoveBook(const std::string& storyName) {
    const auto folder = QuarnPaths::BookFolder(storyName);
    if (!folder || !Files::Exists(*folder)) {
        PicBookDebug::Log("no book folder to remove: ", storyName);
        return false;
    }
    // The name file stays: the next version check finds the folder gone.
    return Files::DeleteRecursive(*folder);
}

// Cross-multiplied to stay in whole numbers: 1334 by 750 compares 1000500 with 1000500 and gives
// false, while 2436 by 1125 compares 1500750 with 1827000 and gives true.
bool QuarnBookDownloader::IsFullOccupiedScreen() {
    return static_cast<std::int32_t>(Screen::height()) * 1334 < static_cast<std::int32_t>(Screen::width()) * 750;
}

std::string& QuarnBookDownloader::currPlayerUrl() { return Player().currPlayerUrl; }

bool QuarnBookDownloader::updatePlayerLock() { return Player().lockOwner != nullptr; }

// The story name and address are copied here, with "" for a missing one, whereas the version
// checks read the record passed to them. The bus is given a handle to this object, which the
// destructor has to take back.
QuarnBookDownloader::QuarnBookDownloader(const std::shared_ptr<PictureBooks>& book) : book_(book) {
    if (book) {
        bookId = book->storyName.value_or("");
        currBookUrl = book->storyUrl.value_or("");
    }
    BrenvikEventManager::Instance().RegisterEventMessage(
        BrenvikEventName::NetworkUnavailable, BrenvikEventHandle::Of<&QuarnBookDownloader::OnNetworkUnavailable>(this));
}

QuarnBookDownloader::~QuarnBookDownloader() {
    Runtime* runtime = Runtime::Current();
    // With no current Runtime there is no bus or player state left to tidy. Below, Find may return
    // null, and then that step is skipped.
    if (!runtime) return;
    if (auto* bus = runtime->Statics().Find<BrenvikEventManager>())
        bus->UnRegisterEventMessage(BrenvikEventName::NetworkUnavailable,
                                    BrenvikEventHandle::Of<&QuarnBookDownloader::OnNetworkUnavailable>(this));
    // A lock left behind would keep updatePlayerLock true, and installers waiting for the player
    // would never get past their wait.
    if (auto* state = runtime->Statics().Find<PlayerState>(); state && state->lockOwner == this) state->lockOwner = nullptr;
}

std::string QuarnBookDownloader::BookCode() const {
    const auto book = book_.lock();
    return book ? book->bookCode.value_or("") : "";
}

// With no transfer there is no worker to wait for. PauseDownload keeps its transfer so that this
// can still ask it; StopTransfer drops it, after which the answer is true at once.
bool QuarnBookDownloader::IsCancelOk() const { return !downloader || downloader->CancelOk(); }

// The version rule.

bool QuarnBookDownloader::NeedUpdatePlayer() {
    // Either mismatch is enough: a saved name v1 against an address that yields v2, or equal names
    // with the player's folder gone.
    return QuarnPaths::ArchiveName(currPlayerUrl()) != GetPlayerZipName() || !HadPlayerDownloaded();
}

bool QuarnBookDownloader::NeedUpdateBook(const PictureBooks& book) {
    return QuarnPaths::ArchiveName(book.storyUrl.value_or("")) != GetBookZipName(book) || !HadBookDownloaded(book);
}

// The file is replaced in one step, so a reader finds the old name or the new one whole. An
// unusable file name or a folder that cannot be created gives false and leaves the old name in
// place.
bool QuarnBookDownloader::SaveToFile(const std::string& fileName, const std::string& text) {
    const auto path = QuarnPaths::FileIn("book_names", fileName + ".txt");
    if (!path || !Files::CreateDirectories(path->parent_path())) {
        PicBookDebug::LogError("name file not written: ", fileName);
        return false;
    }
    return Files::ReplaceAtomically(*path, text);
}

// A missing file reads as "", which differs from any real archive name, so the version checks then
// ask for an installation.
std::string QuarnBookDownloader::ReadFromFile(const std::string& fileName) {
    const auto path = QuarnPaths::FileIn("book_names", fileName + ".txt");
    return path ? Files::ReadText(*path).value_or("") : "";
}

bool QuarnBookDownloader::SavePlayerZipName(const std::string& name) { return SaveToFile(std::string(playerNameKey), name); }

std::string QuarnBookDownloader::GetPlayerZipName() { return ReadFromFile(std::string(playerNameKey)); }

// Keyed by bookId, which is the story name; GetBookZipName reads under the same key, and the two
// have to stay equal or the book would look outdated after every installation.
bool QuarnBookDownloader::SaveBookZipName(const std::string& name) const { return SaveToFile(bookId, name); }

std::string QuarnBookDownloader::GetBookZipName(const PictureBooks& book) {
    return ReadFromFile(book.storyName.value_or(""));
}

bool QuarnBookDownloader::HadPlayerDownloaded() { return Files::Exists(QuarnPaths::PlayerFolder()); }

// Looks only for the folder, not at what is in it.
bool QuarnBookDownloader::HadBookDownloaded(const PictureBooks& book) {
    const auto folder = QuarnPaths::BookFolder(book.storyName.value_or(""));
    return folder && Files::Exists(*folder);
}

void QuarnBookDownloader::GetQuarnBookUI(const std::function<void(bool, bool, bool)>& callback) {
    auto* login = LogicMgr::Instance().GetLogicObjectByType<LoginAccountLogic>();
    // Has to be set before NeedUpdatePlayer, which reads it. Without a login object the address is
    // "".
    currPlayerUrl() = login ? login->QuarnUIUrl : "";
    needUpdatePlayer() = NeedUpdatePlayer();
    const auto book = Book();
    if (book) book->needUpdateBook = NeedUpdateBook(*book);
    // Runs before this method returns, and the first argument is always true.
    if (callback) callback(true, needUpdatePlayer(), book && book->needUpdateBook);
}

// The per-frame poll and the progress of all three transfers.

void QuarnBookDownloader::UpdateDownloadManager() {
    // Held: a handler may forget the transfer while it reports.
    if (auto transfer = downloader) transfer->UpdateState();
    // The lock is free again, so the other installer has finished, failed or been paused. The flag
    // is lowered first, so this branch runs once for each wait.
    if (waitforPlayerOk && !updatePlayerLock()) {
        waitforPlayerOk = false;
        Unlist();
        // The other installation may have failed: a book is opened only in an installed player.
        if (NeedUpdatePlayer()) {
            PicBookDebug::LogWarning("the player was not installed; the book stays closed");
            CommonToastTool::OpenCloseStartWaitAnim(false);
        } else {
            EnterBook(Book());
        }
    }
    // Each flag is cleared before its unpack is started, so one completed transfer starts one
    // unpack even though the poll comes every frame.
    if (std::exchange(needUnzipMirel, false)) UnzipMirel();
    if (std::exchange(needUnzipBV, false)) UnzipBV();
    // Sent again on every poll for as long as the book is marked as unpacking, but not while this
    // installer is busy with the player.
    const auto book = Book();
    if (book && book->IsUnzipping && currDownloadType != downloadTypePlayer)
        Send(BrenvikEventName::BookItemShowUnzipping, {{"bookCode", BookCode()}, {"unzipping", "True"}});
}

void QuarnBookDownloader::UpdateProgress(float percent) {
    float p = percent / 100.0f;
    // 1/100 in single precision lies just below 0.01: a report of 1 or less is dropped.
    if (static_cast<double>(p) < 0.01) return;
    // The player fills the first fifth of a shared bar and the book the rest: 50 from the player
    // gives 0.5 * 0.2 = 0.1, and 50 from the book gives 0.5 * 0.8 + 0.2 = 0.6. The player
    // therefore ends at 0.2, where the book begins, and the bar does not jump back.
    if (shareBar) p = currDownloadType == downloadTypePlayer ? p * 0.2f : p * 0.8f + 0.2f;
    currProgress = std::clamp(p, 0.0f, 1.0f);
    const float shown = currProgress * 100.0f;
    char text[32];
    // The event carries the fraction and the host call below a truncated whole number: 12.5 is
    // sent as "12.5" and as "12".
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(shown));
    Send(BrenvikEventName::Downloading, {{"code", BookCode()}, {"progress", text}});
    if (BrenvikBook* controller = BrenvikBook::Instance())
        controller->SDKCallDownloading(BookCode(), std::to_string(static_cast<int>(shown)));
}

// Network and queue control.

void QuarnBookDownloader::PauseDownload() {
    // An unpack under way needs no network, and a restart must not fetch its archive anew.
    if (isDownloading && !downloader) return;
    // Cancelled but kept, because its worker may still hold the partial file and IsCancelOk has to
    // be able to ask about it.
    if (downloader) downloader->CancleDownload();
    isDownloading = false;
    canceled = true;
    // Other installers waiting for the player are released too; their next poll finds whether it
    // was installed.
    ReleasePlayerLock();
}

// Unlike PauseDownload, this does not stop short during an unpack, and it drops the transfer and
// leaves the controller's list. Being unlisted, the installer is no longer polled.
void QuarnBookDownloader::CancelDownload() {
    StopTransfer();
    Unlist();
    Send(BrenvikEventName::BookItemHideLoad, {{"bookCode", BookCode()}, {"active", "True"}});
    isDownloading = false;
    RuningBehaviorStateMgr::Instance().FinishDownload("");
    canceled = true;
    ReleasePlayerLock();
}

void QuarnBookDownloader::Restart() {
    // A waiting installer has no transfer to resume; the poll opens its book.
    if (isDownloading || waitforPlayerOk) return;
    const auto book = Book();
    if (!book) return;
    // Undoes the mark that ReportError set, so the book no longer counts as failed while it is
    // tried again.
    book->isDownloadError = false;
    canceled = false;
    // Whichever transfer was running goes on from its partial file.
    if (currDownloadType == downloadTypePlayer)
        InstallPlayer(true);
    else if (book->MadeByBrenvik())
        UpdateBook(true);
    else
        DownloadMirelBook(true);
}

void QuarnBookDownloader::OnNetworkUnavailable(const EventParamsPtr&) {
    // An unpack under way needs no network; only a running transfer is cut.
    if (!isDownloading || !downloader) return;
    // Pausing first clears isDownloading, so Restart is able to resume this book once the error
    // has been shown.
    PauseDownload();
    ReportError();
    if (const auto book = Book(); book && AmplitudeUtil::Instance())
        AmplitudeUtil::Instance()->DownloadFailed(book->bookName.value_or(""), BookCode(), book->GetBookType());
}

// Shared steps.

void QuarnBookDownloader::Send(std::string_view event, std::map<std::string, std::string> dict) {
    BrenvikEventManager::Instance().SendEventMessage(event, CommonDictDataEventParams::Of(std::move(dict)));
}

bool QuarnBookDownloader::StartTransfer(const std::string& url, const std::optional<std::filesystem::path>& archive,
                                        void (QuarnBookDownloader::*onFailed)(const std::string&),
                                        void (QuarnBookDownloader::*onDone)()) {
    // On a refusal onFailed has already run when false is returned, so a caller should not report
    // the failure a second time.
    if (!archive || !QuarnPaths::IsAllowedArchiveUrl(url)) {
        PicBookDebug::LogError("archive refused: an unsafe name, or not an https address of the app's servers");
        (this->*onFailed)("refused");
        return false;
    }
    // Remembered for DeleteArchive, which runs long after the path passed in here has gone.
    archivePath = *archive;
    auto transfer = std::make_shared<DownloadManager>();
    // The handlers capture a plain this, and the transfer can outlive the installer, since the
    // poll holds its own reference. Each handler therefore checks that alive_ still exists before
    // touching a member.
    std::weak_ptr<bool> life = alive_;
    transfer->OnDownLoadProgress = [this, life](float percent) {
        if (!life.expired()) UpdateProgress(percent);
    };
    transfer->OnDownLoadFailed = [this, life, onFailed](const std::string& error) {
        if (!life.expired()) (this->*onFailed)(error);
    };
    transfer->OnDownLoadCompletedAction = [this, life, onDone] {
        if (!life.expired()) (this->*onDone)();
    };
    downloader = transfer;
    transfer->DownloadFileAsync(url, archive->parent_path(), Trelk::Utils::DownloadMode::Resumable,
                                archive->filename().string(), true);
    // The controller is given the book's own pointer to its installer, which needs the book to be
    // alive. Being listed is what gets UpdateDownloadManager called and the handlers run.
    if (BrenvikBook* controller = BrenvikBook::Instance())
        if (const auto book = Book()) controller->AddDownloader(book->_downloader);
    return true;
}

void QuarnBookDownloader::UnzipOnWorker(std::string archive, std::string target, std::string password,
                                        void (QuarnBookDownloader::*onResult)(bool)) {
    BrenvikBook* controller = BrenvikBook::Instance();
    // Here, and when the worker pool refuses the job, onResult runs before this method returns, so
    // a caller has to set its own state before calling.
    if (!controller) {
        (this->*onResult)(false);
        return;
    }
    std::weak_ptr<bool> life = alive_;
    // The job owns its strings, because the caller's have gone by the time a worker starts. On the
    // worker it reads only these copies and no member, as the installer may be destroyed
    // meanwhile.
    auto work = [controller, life, this, onResult, archive = std::move(archive), target = std::move(target),
                 password = std::move(password)] {
        const bool ok = ZipUtil::UnzipFile(archive, target, password);
        // The controller outlives the worker pool: the Runtime joins it first.
        controller->RunFuncInMainThread(
            [life, this, onResult](const FuncInfo::Param& param) {
                // Tested on the main thread, where installers also live and die, so it cannot
                // expire between the test and the call.
                if (life.expired()) {
                    PicBookDebug::Log("unpack finished for an installer that has gone");
                    return;
                }
                // A missing entry, or any text other than "True", counts as a failed unpack.
                const auto result = param.find("result");
                (this->*onResult)(result != param.end() && result->second == "True");
            },
            {{"result", ok ? "True" : "False"}});
    };
    if (!Runtime::Require().Workers().Post(std::move(work))) (this->*onResult)(false);
}

void QuarnBookDownloader::ReportError() {
    Send(BrenvikEventName::BookItemDownloadError, {{"bookCode", BookCode()}, {"msg", ""}});
    if (const auto book = Book()) book->isDownloadError = true;
}

void QuarnBookDownloader::StopTransfer() {
    if (downloader) downloader->CancleDownload();
    downloader.reset();
}

void QuarnBookDownloader::Unlist() {
    if (BrenvikBook* controller = BrenvikBook::Instance()) controller->RemoveDownloader(this);
}

// Taking the lock again succeeds for the installer that already holds it, so a restarted player
// installation is not shut out by itself. No atomic is needed, as installers stay on the main
// thread.
bool QuarnBookDownloader::TakePlayerLock() {
    auto& owner = Player().lockOwner;
    if (owner && owner != this) return false;
    owner = this;
    return true;
}

// Does nothing for an installer that is not the holder, which lets pause and cancel call it
// whatever they were downloading.
void QuarnBookDownloader::ReleasePlayerLock() {
    if (auto& owner = Player().lockOwner; owner == this) owner = nullptr;
}

void QuarnBookDownloader::DeleteArchive() {
    if (archivePath.empty()) return;
    // Resolved inside the data folder when it was named; checked again, since links may have changed.
    const auto relative = archivePath.lexically_relative(Files::PersistentDataPath());
    // For a data folder /data and an archive /data/zips/a.zip the relative path is zips/a.zip; an
    // archive outside the folder would give one starting with "..". If it does not resolve,
    // nothing is deleted.
    if (const auto inside = Files::ResolveInside(Files::PersistentDataPath(), relative)) Files::DeleteRecursive(*inside);
    // Cleared in either case, so a second call returns at once and cannot delete a file that a
    // later transfer puts under the same name.
    archivePath.clear();
}

}  // namespace folimo
