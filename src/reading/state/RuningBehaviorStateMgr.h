#pragma once

#include <memory>
#include <string>

#include "framework/core/SingletonBase.h"
#include "reading/state/BehaviorStatus.h"

namespace folimo {

struct PictureBooks;

// The app-wide record of what the app is busy with and with which book. Downloading
// and reading are independent facts: `_behavior` says whether a book is being read,
// `_downLoadingBook` whether a download runs, so a download that starts while a book
// is open leaves the reading (and its page saves) in place.
class RuningBehaviorStateMgr : public SingletonBase<RuningBehaviorStateMgr> {
public:
    // Reading starts a reading, None ends it, Downloading records the book whose transfer started.
    void ChangeState(BehaviorStatus status, std::shared_ptr<PictureBooks> book);
    bool IsReading() const { return _behavior == BehaviorStatus::Reading; }
    // The book opened last; it still names that book after its reading ended.
    std::shared_ptr<PictureBooks> GetReadingBookData() const { return _readingBook; }
    void FinishDownload(const std::string& bookCode);

private:
    BehaviorStatus _behavior = BehaviorStatus::None;
    std::shared_ptr<PictureBooks> _downLoadingBook;
    std::shared_ptr<PictureBooks> _readingBook;
};

}  // namespace folimo
