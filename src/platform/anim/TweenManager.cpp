/*
 * Holds the running tweens and steps them once a frame. The kill calls match tweens by target, by
 * id or not at all, and pass on only to active ones, while the sweep at the end of OnFrameBegin
 * drops whatever is no longer active. Loops that call into tweens walk a copy of the list, whose
 * shared pointers keep a tween alive even if it is removed midway.
 */
#include "platform/anim/TweenManager.h"

#include <algorithm>

namespace folimo {

void TweenManager::Add(TweenPtr tween) {
    if (tween) tweens_.push_back(std::move(tween));
}

void TweenManager::Remove(const Tween* tween) {
    std::erase_if(tweens_, [&](const TweenPtr& t) { return t.get() == tween; });
}

int TweenManager::Kill(const void* target, bool complete) {
    int n = 0;
    const auto snapshot = tweens_;
    for (const auto& t : snapshot)
        if (t->target() == target && t->IsActive()) {
            t->Kill(complete);
            ++n;
        }
    return n;
}

int TweenManager::KillById(std::string_view id, bool complete) {
    int n = 0;
    const auto snapshot = tweens_;
    for (const auto& t : snapshot)
        if (t->id() == id && t->IsActive()) {
            t->Kill(complete);
            ++n;
        }
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    const auto snapshot = tweens_;
    for (const auto& t : snapshot)
        if (t->IsActive()) {
            t->Kill(complete);
            ++n;
        }
    return n;
}

std::size_t TweenManager::activeCount() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const TweenPtr& t) { return t->IsActive(); }));
}

void TweenManager::OnFrameBegin() {
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    // A completion may start or kill tweens: walk a snapshot.
    const auto snapshot = tweens_;
    for (const auto& t : snapshot) {
        // A tween killed by an earlier one in this pass is still in the snapshot, so its state is
        // tested again before it moves.
        if (!t->IsActive()) continue;
        if (!t->Alive()) {
            t->killed_ = true;  // its target is gone: stop without calling into it
            continue;
        }
        t->elapsed_ += t->ignoreTimeScale_ ? unscaled : scaled;
        if (t->Goto(t->elapsed_)) t->FinishComplete();
    }
    std::erase_if(tweens_, [](const TweenPtr& t) { return !t->IsActive(); });
}

}  // namespace folimo
