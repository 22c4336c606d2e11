/*
 * Fills a book from a stored download record and starts its download by one of three routes. Two
 * of them go through _downloader and do nothing while it is null; the third only sends the
 * StartDownload event.
 */
#include "framework/records/PictureBooks.h"

#include "framework/event/BaseEventParams.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/records/DownLoadBook.h"
#include "reading/installer/QuarnBookDownloader.h"

namespace folimo {

void PictureBooks::InitWithDownLoadBookData(const DownLoadBook& record) {
    bookCode = record.bookCode;
    bookName = record.bookName;
    coverUrl = record.url;
    free = record.isfree;
    storyName = record.quarnName;
    // An empty story name names no folder: such a record is a Mirel book.
    bookType = record.quarnName && !record.quarnName->empty() ? BOOK_TYPE_BRENVIK : BOOK_TYPE_MIREL;
}

void PictureBooks::DownloadAsBrenvikBook() {
    if (!_downloader) return;
    // One call starts either the player update or the book update, not both.
    if (QuarnBookDownloader::needUpdatePlayer())
        _downloader->UpdatePlayer();
    else
        _downloader->UpdateBook(false);
}

void PictureBooks::DownloadByBrenvik() {
    if (_downloader) _downloader->DownloadMirelBook(false);
}

void PictureBooks::DownloadBySDK() {
    // The parameters are default-made, so nothing from this book is passed along.
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::StartDownload, std::make_shared<BaseEventParams>());
}

}  // namespace folimo
