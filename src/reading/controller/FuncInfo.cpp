#include "reading/controller/FuncInfo.h"

#include <exception>
#include <utility>

#include "framework/log/PicBookDebug.h"

namespace folimo {

void FuncQueue::Post(FuncInfo info) {
    std::lock_guard lock(mutex_);
    funcQueue_.push_back(std::move(info));
}

void FuncQueue::Drain() {
    std::lock_guard lock(mutex_);
    // By index: a post from a running action lands at the end and runs in this drain.
    for (std::size_t i = 0; i < funcQueue_.size(); ++i) {
        const FuncInfo info = std::move(funcQueue_[i]);
        if (!info.action) continue;
        try {
            info.action(info.param);
        } catch (const std::exception& e) {
            PicBookDebug::LogError("a main-thread action failed: ", e.what());
        } catch (...) {
            PicBookDebug::LogError("a main-thread action failed");
        }
    }
    funcQueue_.clear();
}

}  // namespace folimo
