#pragma once

#include <memory>
#include <string>

#include "framework/core/SingletonBase.h"
#include "reading/state/BehaviorStatus.h"

namespace folimo {

struct PictureBooks;

// The app-wide record of what the app is busy with and with which book. Downloading
// and reading are independent facts: a download that starts while a book is open
// leaves the reading (and its page saves) in place.
class RuningBehaviorStateMgr : public SingletonBase<RuningBehaviorStateMgr> {
public:
    void ChangeState(BehaviorStatus status, std::shared_ptr<PictureBooks> book);
    bool IsReading() const { return _readingActive; }
    // The book opened last; it still names that book after its reading ended.
    std::shared_ptr<PictureBooks> GetReadingBookData() const { return _readingBook; }
    void FinishDownload(const std::string& bookCode);

private:
    bool _readingActive = false;
    std::shared_ptr<PictureBooks> _downLoadingBook;
    std::shared_ptr<PictureBooks> _readingBook;
};

}  // namespace folimo
