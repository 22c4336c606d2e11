/*
 * Plays tweens and callbacks by their start times on one shared timeline. The building calls add
 * items and stretch duration_; the inherited Goto then handles delay and loops for the whole
 * sequence and calls ApplyAt, which moves each child through the child's own Goto.
 */
#include "platform/anim/Sequence.h"

#include <algorithm>

#include "platform/anim/TweenManager.h"

namespace folimo {

std::shared_ptr<Sequence> Sequence::Create() {
    auto s = std::shared_ptr<Sequence>(new Sequence());
    TweenManager::current().Add(s);
    return s;
}

void Sequence::Add(double start, TweenPtr tween) {
    if (!tween) return;
    // It runs on this timeline now, not on its own.
    TweenManager::current().Remove(tween.get());
    duration_ = std::max(duration_, start + tween->Duration());
    items_.push_back({start, std::move(tween), {}});
}

Sequence& Sequence::Append(TweenPtr tween) {
    // Kept for Join: after appending tweens of 1 and 2 seconds, a joined one starts at 1, and if
    // it lasts 3 the sequence grows to 4.
    lastStart_ = duration_;
    Add(duration_, std::move(tween));
    return *this;
}

Sequence& Sequence::Join(TweenPtr tween) {
    Add(lastStart_, std::move(tween));
    return *this;
}

Sequence& Sequence::Insert(double atTime, TweenPtr tween) {
    Add(std::max(0.0, atTime), std::move(tween));
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    duration_ += std::max(0.0, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    items_.push_back({duration_, nullptr, std::move(fn)});
    return *this;
}

void Sequence::ApplyAt(double within, bool backwards) {
    const double t = backwards ? duration_ - within : within;
    if (t < previous_) previous_ = -1;  // a new loop: callbacks run again
    // A copy, because a callback may add items to this sequence and reallocate items_ during the
    // walk.
    const auto items = items_;
    for (const auto& item : items) {
        if (item.callback) {
            // Open at previous_ and closed at t, so a callback is not repeated while time moves
            // forward; the initial -1 lets one at 0 run.
            if (item.start > previous_ && item.start <= t) item.callback();
            continue;
        }
        if (!item.tween->IsActive() && !item.tween->completed_) continue;  // killed on its own
        const double local = t - item.start;
        if (local < 0) continue;
        const double end = item.tween->Duration();
        // FinishComplete does nothing the second time, so a child's completion is called once even
        // when the sequence loops.
        if (item.tween->Goto(std::min(local, end)) && local >= end) item.tween->FinishComplete();
    }
    previous_ = t;
}

}  // namespace folimo
