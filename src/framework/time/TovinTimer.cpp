#include "framework/time/TovinTimer.h"

#include "framework/time/TovinTimerManager.h"
#include "platform/runtime/Time.h"

namespace folimo {

TovinTimer::TovinTimer(float duration, bool isLoop, Callback onComplete, bool isIgnoreTimeScale)
    : duration(duration), isLoop(isLoop), onComplete(std::move(onComplete)), isIgnoreTimeScale(isIgnoreTimeScale) {
    finalCompareTime = Time_() + duration;
}

std::shared_ptr<TovinTimer> TovinTimer::RepeaterTime(float duration, Callback onUpdate, bool isIgnoreTimeScale) {
    auto timer = std::make_shared<TovinTimer>(duration, true, std::move(onUpdate), isIgnoreTimeScale);
    TovinTimerManager::InitTovinTimerManager().RegisterTimer(timer);
    return timer;
}

double TovinTimer::Time_() const { return isIgnoreTimeScale ? Time::realtimeSinceStartup() : Time::time(); }

void TovinTimer::Step() {
    if (isDone) return;
    const double now = Time_();
    if (now < finalCompareTime) return;
    if (!isLoop) isDone = true;
    // From the previous deadline, so a late frame catches up one period per frame.
    finalCompareTime += duration;
    if (onComplete) {
        Callback fn = onComplete;  // the callback may cancel or drop this timer
        fn();
    }
}

}  // namespace folimo
