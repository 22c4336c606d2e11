/*
 * Turns elapsed time into eased progress. Goto takes off the delay, finds the loop and the point
 * within it, and calls ApplyAt, which eases that point and passes it to the subclass's Apply. Goto
 * only reports that the end is reached; the caller then calls FinishComplete.
 */
#include "platform/anim/Tween.h"

#include <cmath>
#include <exception>
#include <limits>

#include "platform/anim/TweenManager.h"
#include "platform/runtime/Log.h"

namespace folimo {

Tween& Tween::SetEase(Ease e) {
    ease_ = e;
    return *this;
}
Tween& Tween::SetDelay(double seconds) {
    delay_ = std::max(0.0, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops == 0 ? 1 : loops;
    loopType_ = type;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
}
Tween& Tween::SetId(std::string id) {
    id_ = std::move(id);
    return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    ignoreTimeScale_ = ignoreTimeScale;
    return *this;
}
Tween& Tween::SetLink(LivenessToken token) {
    life_ = std::move(token);
    linked_ = true;
    return *this;
}

bool Tween::Alive() const { return !linked_ || life_.alive(); }

double Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return duration_;
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    // The delay counts once, not per loop: a delay of 0.5 and three loops of 2 seconds give 6.5.
    return delay_ + duration_ * loops_;
}

bool Tween::Goto(double time) {
    if (time < delay_ || !Alive()) return false;
    if (!started_) {
        started_ = true;
        OnStart();
    }
    const double local = time - delay_;
    if (duration_ <= 0) {
        // Without a length there is nothing to divide by: the end value is shown at once, and only
        // endless loops keep the tween going.
        ApplyAt(0, false);
        return loops_ >= 0;
    }
    long long loop = static_cast<long long>(std::floor(local / duration_));
    double within = local - static_cast<double>(loop) * duration_;
    bool done = false;
    // Elapsed time is a sum of frame steps: the end within a nanosecond counts as reached.
    if (loops_ >= 0 && local + 1e-9 >= duration_ * loops_) {
        // At local time 6 with three loops of 2, the division gives loop 3 at point 0, which would
        // show the start again; the end of loop 2 is shown instead.
        loop = loops_ - 1;
        within = duration_;
        done = true;
    }
    // Loops count from 0, so odd ones run backwards under Yoyo, and a tween with two loops ends on
    // its start value.
    ApplyAt(within, loopType_ == LoopType::Yoyo && loop % 2 == 1);
    return done;
}

void Tween::ApplyAt(double within, bool backwards) {
    double t = duration_ > 0 ? within / duration_ : 1;
    if (backwards) t = 1 - t;
    Apply(EaseValue(ease_, t));
}

void Tween::FinishComplete() {
    if (completed_) return;
    completed_ = true;
    // Both flags are set before the callback, so a Kill from inside it returns at once.
    killed_ = true;
    if (!onComplete_ || !Alive()) return;
    try {
        onComplete_();
    } catch (const std::exception& e) {
        PlatformLog::Error(std::string("a tween's completion failed: ") + e.what());
    } catch (...) {
        PlatformLog::Error("a tween's completion failed");
    }
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    // Endless loops have no end to jump to, so such a tween is just stopped, without its
    // completion.
    if (complete && loops_ >= 0) {
        Goto(Duration());
        FinishComplete();
    }
    killed_ = true;
}

}  // namespace folimo
