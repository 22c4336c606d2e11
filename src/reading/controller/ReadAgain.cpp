/*
 * Reopens a finished book, choosing between the in-app player and the host's reader.
 */
#include "reading/controller/ReadAgain.h"

#include "framework/records/PictureBooks.h"
#include "net/request/NetWorkMgr.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/installer/QuarnBookDownloader.h"

namespace folimo {

void ReadBookAgain(const std::shared_ptr<PictureBooks>& book) {
    if (!book) return;
    // Requested before the book opens, so both routes get it, even when no controller exists to
    // start the host's reader.
    NetWorkMgr::Instance().GetRecommendBooks(book->bookCode.value_or(""));
    if (book->MadeByBrenvik())
        QuarnBookDownloader::EnterBook(book);
    else if (BrenvikBook* controller = BrenvikBook::Instance())
        controller->StartReader(book->bookCode.value_or(""), book->bookName.value_or(""), book).Forget();
}

}  // namespace folimo
