#include "reading/state/RuningBehaviorStateMgr.h"

namespace folimo {

void RuningBehaviorStateMgr::ChangeState(BehaviorStatus status, std::shared_ptr<PictureBooks> book) {
    switch (status) {
    case BehaviorStatus::Downloading:
        // A download never ends a reading: the page saves go on.
        _downLoadingBook = std::move(book);
        break;
    case BehaviorStatus::Reading:
        _readingBook = std::move(book);
        _behavior = BehaviorStatus::Reading;
        break;
    case BehaviorStatus::None:
        _behavior = BehaviorStatus::None;
        break;
    }
}

void RuningBehaviorStateMgr::FinishDownload(const std::string&) { _downLoadingBook = nullptr; }

}  // namespace folimo
