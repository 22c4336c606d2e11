#include "reading/rules/BookReadRulesModel.h"

#include <string>
#include <string_view>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/log/PicBookDebug.h"
#include "framework/records/PictureBooks.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "framework/ui/toast/ToastConstants.h"
#include "net/request/NetWorkMgr.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/controller/DownloadInfo.h"
#include "reading/installer/QuarnBookDownloader.h"

namespace folimo {

namespace {
// Less free storage than this and no download starts.
constexpr std::int64_t kMinFreeMegabytes = 1024;

void Tip(std::string_view key) { CommonToastTool::OpenSingleBtnTip(std::string(key), nullptr); }

BrenvikBook* Controller() {
    BrenvikBook* controller = BrenvikBook::Instance();
    if (!controller) PicBookDebug::LogError("no book controller: the book is neither opened nor downloaded");
    return controller;
}

void AddJob(const std::shared_ptr<PictureBooks>& book, std::int32_t downloadType) {
    auto* controller = Controller();
    if (!controller) return;
    auto job = std::make_shared<DownloadInfo>();
    job->bookItemData = book;
    job->downloadType = downloadType;
    controller->AddDownloadInfo(std::move(job));
}
}  // namespace

void BookReadRulesModel::ReadBookClick(bool hadDownloaded, const std::shared_ptr<PictureBooks>& books,
                                       BookItemBase* btnItem) {
    if (!books) {
        PicBookDebug::LogError("a book was tapped without its data");
        return;
    }
    _bookData = books;
    _bookItem = btnItem;
    if (hadDownloaded) {
        DownloadBookOpenLogic();
        return;
    }
    auto* controller = Controller();
    if (!controller) return;
    // The answer serves the book that asked: a later open of another book must not
    // queue that one. A later storage query still replaces this callback.
    const auto book = _bookData;
    controller->CallSDKGetRestMemory(
        [book](std::int64_t megabytes) { BookReadRulesModel::Instance().DownLoadBookLogic(book, megabytes); });
}

void BookReadRulesModel::DownloadBookOpenLogic() {
    NetWorkMgr::Instance().GetRecommendBooks(_bookData->bookCode.value_or(""));
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::FeedToRead);
    if (_bookData->MadeByBrenvik()) {
        OpenBrenvikBook();
        return;
    }
    if (auto* controller = Controller()) controller->StartReader(_bookData).Forget();
}

void BookReadRulesModel::OpenBrenvikBook() {
    if (!QuarnBookDownloader::needUpdatePlayer()) {
        QuarnBookDownloader::EnterBook(_bookData);
        return;
    }
    // The player comes first; a book without an installer cannot fetch it.
    if (_bookData->_downloader) _bookData->_downloader->UpdatePlayer();
}

void BookReadRulesModel::DownLoadBookLogic(const std::shared_ptr<PictureBooks>& book, std::int64_t freeMegabytes) {
    if (freeMegabytes < kMinFreeMegabytes) {
        Tip(ToastConstants::MemoryFull);
        return;
    }
    auto* controller = Controller();
    if (!controller) return;
    // A book that already has a job passes a full queue: queueing it again re-arms that job.
    if (controller->DownloadListIsFull() && !controller->FindDownloadInfo(book->bookCode.value_or(""))) {
        Tip(ToastConstants::Downloading);
        return;
    }
    DownLoadBook(book);
}

void BookReadRulesModel::DownLoadBook(const std::shared_ptr<PictureBooks>& book) {
    if (book->MadeByBrenvik()) {
        AddJob(book, DownloadInfo::downloadTypeBV);
        return;
    }
    if (BrenvikBook::CanUseBVDownload()) {
        book->ChangeToBrenvikDownload();
        const std::string standard = book->vornStandardUrl.value_or("");
        const std::string full = book->vornFullUrl.value_or("");
        const bool wide = QuarnBookDownloader::IsFullOccupiedScreen();
        const std::string& first = wide ? full : standard;
        const std::string& second = wide ? standard : full;
        book->brenvikUrl = first.empty() ? second : first;
        if (book->brenvikUrl.empty()) book->ChangeToMirelDownload();
    }
    DownloadThirdBook(book);
}

void BookReadRulesModel::DownloadThirdBook(const std::shared_ptr<PictureBooks>& book) {
    if (book->IsDownloadedFromBrenvik()) {
        AddJob(book, DownloadInfo::downloadTypeMirel);
        return;
    }
    // The host's own download is not offered: say so rather than queue a job nothing runs.
    PicBookDebug::Log("no own-server copy of Mirel book ", book->bookCode.value_or(""));
    Tip(ToastConstants::BookUnavailable);
}

}  // namespace folimo
