#pragma once

#include <functional>
#include <memory>

namespace folimo {

class TovinTimerManager;

// A frame-driven timer, one-shot or repeating, on the frame clock or, ignoring
// time scale, on the real clock.
class TovinTimer {
public:
    using Callback = std::function<void()>;

    TovinTimer(float duration, bool isLoop, Callback onComplete, bool isIgnoreTimeScale);

    static std::shared_ptr<TovinTimer> RepeaterTime(float duration, Callback onUpdate, bool isIgnoreTimeScale);

    void Cancel() { isDone = true; }
    bool IsDone() const { return isDone; }
    // One step of the manager's pass; at most one call per frame.
    void Step();

    float duration;
    bool isLoop = false;
    bool isDone = false;
    Callback onComplete;
    double finalCompareTime = 0;
    bool isIgnoreTimeScale = false;

private:
    double Time_() const;
};

}  // namespace folimo
