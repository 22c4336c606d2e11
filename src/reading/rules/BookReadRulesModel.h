#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/SingletonBase.h"

namespace folimo {

struct PictureBooks;
class BookItemBase;

// The one place that decides whether a tapped book opens or downloads. Main thread only.
class BookReadRulesModel : public SingletonBase<BookReadRulesModel> {
public:
    // `hadDownloaded` is the caller's finding that the book is on the device;
    // `btnItem` is the calling tile, or null.
    void ReadBookClick(bool hadDownloaded, const std::shared_ptr<PictureBooks>& books, BookItemBase* btnItem);

private:
    void DownloadBookOpenLogic();
    void OpenBrenvikBook();
    // The download road, from the free storage the host reported for this book.
    void DownLoadBookLogic(const std::shared_ptr<PictureBooks>& book, std::int64_t freeMegabytes);
    void DownLoadBook(const std::shared_ptr<PictureBooks>& book);
    void DownloadThirdBook(const std::shared_ptr<PictureBooks>& book);

    std::shared_ptr<PictureBooks> _bookData;
    // Only remembered, never dereferenced: the tile may be gone by the next call.
    BookItemBase* _bookItem = nullptr;
};

}  // namespace folimo
