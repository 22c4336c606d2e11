#pragma once

#include <memory>

#include "framework/core/SingletonBase.h"

namespace folimo {

struct PictureBooks;
class BookItemBase;

// The one place that decides whether a tapped book opens or downloads.
class BookReadRulesModel : public SingletonBase<BookReadRulesModel> {
public:
    // `hadDownloaded` is the caller's finding that the book is on the device;
    // `btnItem` is the calling tile, or null.
    void ReadBookClick(bool hadDownloaded, const std::shared_ptr<PictureBooks>& books, BookItemBase* btnItem);
};

}  // namespace folimo
