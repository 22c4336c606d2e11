/*
 * Holds the per-frame step of a timed callback: it checks whether the interval has passed, runs
 * the callback, then rearms the schedule or gives its slot back to the list.
 */
#include "framework/tick/TickCallBackItem.h"

#include "platform/runtime/Time.h"

namespace folimo {

void TickCallBackItem::OnRecycle() {
    TickItem::OnRecycle();
    Data.reset();
}

void TickCallBackItem::Do(ReuseList<TickCallBackItem>& owner, double realtimeSinceStartup) {
    if (!Data) return;
    const double now = Data->ignoreTimeScale ? realtimeSinceStartup : Time::time();
    if (Data->interval != 0 && now - Data->lastTime < Data->interval) return;
    const std::shared_ptr<CallBackData> data = Data;
    const auto mine = generation();
    // Counted before the call, so repeat 1 ends after its first firing.
    ++data->curRepeat;
    data->Execute();
    if (generation() != mine) return;  // the callback ended its own schedule
    if (data->repeat != 0 && static_cast<unsigned>(data->curRepeat) >= data->repeat)
        owner.Recycle(this);
    else
        data->lastTime = now;
}

}  // namespace folimo
