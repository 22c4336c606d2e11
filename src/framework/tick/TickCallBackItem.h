#pragma once

#include <memory>

#include "framework/pool/ReuseList.h"
#include "framework/tick/TickItem.h"

namespace folimo {

// One schedule of a timed callback.
struct CallBackData {
    int id = 0;
    TickAction fun;
    double interval = 0;  // seconds; 0 fires every frame
    unsigned repeat = 0;  // 0 repeats forever
    double lastTime = 0;
    int curRepeat = 0;
    bool ignoreTimeScale = true;

    void Execute() const {
        if (fun) fun();
    }
};

class TickCallBackItem final : public TickItem {
public:
    void OnRecycle() override;
    // The timer step: fires when the interval has passed (measured from the last
    // firing, so a late frame fires once, not to catch up), and ends the schedule
    // in owner when its repeats are used up.
    void Do(ReuseList<TickCallBackItem>& owner, double realtimeSinceStartup);

    // Shared with a running step, so the record outlives a callback that ends its own schedule.
    std::shared_ptr<CallBackData> Data;
};

}  // namespace folimo
