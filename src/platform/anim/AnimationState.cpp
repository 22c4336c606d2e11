/*
 * Plays one current entry per track, with queued entries chained behind it through next.
 * SetAnimation replaces the current entry at once, AddAnimation appends to the chain, and Update
 * moves every track forward, reporting the events and completions its step passed before handing
 * over to the next entry. Handlers run in the middle of these steps and may change the tracks
 * themselves, so the code looks the track up again after a callback and stops if its entry is no
 * longer current.
 */
#include "platform/anim/AnimationState.h"

#include <cmath>

#include "platform/runtime/Log.h"

namespace folimo {

namespace {
// Track times are sums of frame steps: a boundary within this of the time counts as reached.
constexpr double kTimeEpsilon = 1e-9;
// Open at prev and closed at now, with both ends shifted by the same tolerance, so back-to-back
// steps report a boundary once: with steps 0 to 0.5 and 0.5 to 1, a time of 0.5 belongs to the
// first.
bool Reached(double t, double prev, double now) { return t > prev + kTimeEpsilon && t <= now + kTimeEpsilon; }
}  // namespace

void AnimationState::SetData(const SkeletonData* data) {
    // Entries point into the old data's animations, so they leave the tracks before data_ changes.
    ClearTracks();
    data_ = data;
}

std::shared_ptr<TrackEntry>& AnimationState::Slot(int trackIndex) {
    // Needs an index of zero or more. Growing the list moves its elements, so a reference returned
    // earlier must not be used after another call that may grow it.
    if (static_cast<std::size_t>(trackIndex) >= tracks_.size()) tracks_.resize(static_cast<std::size_t>(trackIndex) + 1);
    return tracks_[static_cast<std::size_t>(trackIndex)];
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int trackIndex) const {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(trackIndex)];
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int trackIndex, std::string_view name, bool loop) {
    // Everything is checked before a track is touched: on null, SetAnimation and AddAnimation
    // leave the track as it was.
    if (trackIndex < 0) {
        PlatformLog::Error("animation track " + std::to_string(trackIndex) + " does not exist");
        return nullptr;
    }
    auto entry = std::make_shared<TrackEntry>();
    entry->trackIndex = trackIndex;
    entry->loop = loop;
    entry->animationName = std::string(name);
    // The empty animation needs no skeleton; its animation pointer stays null, which is how
    // IsEmptyAnimation knows it.
    if (name == kEmptyName) return entry;
    const SkeletonData::Animation* anim = data_ ? data_->FindAnimation(name) : nullptr;
    if (!anim) {
        PlatformLog::Error("animation not found: " + std::string(name) + " in skeleton " +
                           (data_ ? data_->name : std::string("(none)")));
        return nullptr;
    }
    entry->animation = anim;
    entry->animationEnd = anim->duration;
    return entry;
}

void AnimationState::Replace(int trackIndex, std::shared_ptr<TrackEntry> entry) {
    auto& slot = Slot(trackIndex);
    std::shared_ptr<TrackEntry> old = std::move(slot);
    slot = entry;
    if (old) {
        old->next = nullptr;  // what was queued behind it goes with it
        End.Invoke(*old);
    }
    // An End handler may have put another entry here or grown tracks_, which leaves the slot
    // reference dangling. The track is therefore looked up afresh, and Start is reported only if
    // this entry is still in place.
    if (Slot(trackIndex) == entry) Start.Invoke(*entry);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int trackIndex, std::string_view name, bool loop) {
    auto entry = NewEntry(trackIndex, name, loop);
    if (entry) Replace(trackIndex, entry);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int trackIndex, std::string_view name, bool loop, double delay) {
    auto entry = NewEntry(trackIndex, name, loop);
    if (!entry) return nullptr;
    std::shared_ptr<TrackEntry> last = GetCurrent(trackIndex);
    if (!last) {
        // On an idle track the delay becomes negative track time: a delay of 0.5 starts the entry
        // at -0.5, and its animation begins when the time crosses zero.
        entry->trackTime = -std::max(0.0, delay);
        Replace(trackIndex, entry);
        return entry;
    }
    while (last->next) last = last->next;
    // The delay is turned into a point on the last entry's time. For a loop of length 2 at time 5
    // this is 2 * (1 + floor(2.5)) = 6, the end of the current loop; a delay of -0.5 makes it 5.5.
    // A single animation already past its end gives its present time instead.
    if (delay <= 0) {
        const double d = last->animationEnd;
        if (d > 0)
            delay += last->loop ? d * (1 + std::floor(std::max(0.0, last->trackTime) / d)) : std::max(d, last->trackTime);
        else
            delay += std::max(0.0, last->trackTime);
    }
    entry->delay = std::max(0.0, delay);
    last->next = entry;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::SetEmptyAnimation(int trackIndex, double mixDuration) {
    auto entry = NewEntry(trackIndex, kEmptyName, false);
    if (!entry) return nullptr;
    entry->mixDuration = std::max(0.0, mixDuration);
    // The mix time serves as the length, so the empty entry completes, and one queued behind it
    // with delay 0 starts, after that time.
    entry->animationEnd = entry->mixDuration;
    Replace(trackIndex, entry);
    return entry;
}

void AnimationState::ClearTrack(int trackIndex) {
    std::shared_ptr<TrackEntry> old = GetCurrent(trackIndex);
    if (!old) return;
    // Emptied before End is reported, so a handler sees a free track and can start a new animation
    // on it. Queued entries are dropped without events.
    Slot(trackIndex) = nullptr;
    old->next = nullptr;
    End.Invoke(*old);
}

void AnimationState::ClearTracks() {
    for (std::size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

void AnimationState::Update(double deltaTime) {
    const double dt = deltaTime * timeScale;
    // Handlers may add tracks during this loop, so it goes by index and reads the size anew on
    // each pass.
    for (std::size_t i = 0; i < tracks_.size(); ++i) Advance(static_cast<int>(i), dt);
}

void AnimationState::Advance(int trackIndex, double dt) {
    // This copy of the pointer keeps the entry alive when a handler replaces it on the track.
    std::shared_ptr<TrackEntry> entry = GetCurrent(trackIndex);
    if (!entry) return;
    auto stillCurrent = [&] { return GetCurrent(trackIndex) == entry; };
    const double prev = entry->trackTime;
    const double now = prev + dt * entry->timeScale;
    entry->trackTime = now;
    const double end = entry->animationEnd;
    const std::vector<SkeletonData::Event> noEvents;
    const auto& events = entry->animation ? entry->animation->events : noEvents;

    // A looping entry of zero length takes neither branch, which avoids dividing by zero; it
    // reports no events or completions but can still give way to a queued entry.
    if (entry->loop && end > 0) {
        // Each loop in turn: its events, then its completion.
        const auto first = static_cast<long long>(std::floor(std::max(prev, 0.0) / end));
        const auto last = static_cast<long long>(std::floor((std::max(now, 0.0) + kTimeEpsilon) / end));
        // A long step may span several loops. With length 2 and a step from 1.5 to 4.5, k runs
        // from 0 to 2 and completions are reported at 2 and 4, each after the events of its own
        // loop.
        for (long long k = first; k <= last; ++k) {
            const double base = static_cast<double>(k) * end;
            for (const auto& e : events) {
                if (Reached(base + e.time, prev, now)) {
                    Event.Invoke(*entry, e.name);
                    if (!stillCurrent()) return;
                }
            }
            const double boundary = base + end;
            if (Reached(boundary, prev, now)) {
                Complete.Invoke(*entry);
                if (!stillCurrent()) return;
            }
        }
    } else if (!entry->loop) {
        for (const auto& e : events)
            if (Reached(e.time, prev, now)) {
                Event.Invoke(*entry, e.name);
                if (!stillCurrent()) return;
            }
        // Time runs on past the end while the entry stays current, so the flag keeps the
        // completion to one report.
        if (!entry->completedOnce && now + kTimeEpsilon >= end && now + kTimeEpsilon >= 0) {
            entry->completedOnce = true;
            Complete.Invoke(*entry);
            if (!stillCurrent()) return;
        }
    }

    std::shared_ptr<TrackEntry> next = entry->next;
    if (!next || now + kTimeEpsilon < next->delay) return;
    // Time beyond the hand-over point goes to the next entry: with a delay of 2 and now at 2.03,
    // it starts 0.03 in.
    const double carry = now - next->delay;
    Slot(trackIndex) = next;
    entry->next = nullptr;
    End.Invoke(*entry);
    if (GetCurrent(trackIndex) != next) return;
    Start.Invoke(*next);
    if (GetCurrent(trackIndex) == next && carry > 0) Advance(trackIndex, carry / next->timeScale);
}

}  // namespace folimo
