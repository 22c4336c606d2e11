#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/SkeletonData.h"
#include "platform/ui/UiEvent.h"

namespace folimo {

// One animation playing (or queued) on a track.
struct TrackEntry {
    int trackIndex = 0;
    std::string animationName;  // "<empty>" for the empty animation
    double animationEnd = 0;    // the animation's duration
    bool loop = false;
    double trackTime = 0;
    double timeScale = 1;
    double mixDuration = 0;
    double delay = 0;  // for a queued entry: when it starts, on the previous entry's time
    const SkeletonData::Animation* animation = nullptr;
    std::shared_ptr<TrackEntry> next;
    bool completedOnce = false;

    bool IsEmptyAnimation() const { return animation == nullptr; }
};

// Tracks of animations advanced by frame time. Start, complete and end are reported with
// the entry (and so its animation's name); a looping animation completes at the end of
// every loop, a single one once at its end.
class AnimationState {
public:
    static constexpr std::string_view kEmptyName = "<empty>";

    explicit AnimationState(const SkeletonData* data = nullptr) : data_(data) {}

    const SkeletonData* data() const { return data_; }
    void SetData(const SkeletonData* data);
    double timeScale = 1;

    // Null, with an error log, when the skeleton has no animation of that name.
    std::shared_ptr<TrackEntry> SetAnimation(int trackIndex, std::string_view name, bool loop);
    // Queued after the current entry; delay <= 0 starts it at the end of the current loop, plus delay.
    std::shared_ptr<TrackEntry> AddAnimation(int trackIndex, std::string_view name, bool loop, double delay);
    std::shared_ptr<TrackEntry> SetEmptyAnimation(int trackIndex, double mixDuration);
    void ClearTrack(int trackIndex);
    void ClearTracks();
    std::shared_ptr<TrackEntry> GetCurrent(int trackIndex) const;

    void Update(double deltaTime);

    UiEvent<TrackEntry&> Start;
    UiEvent<TrackEntry&> Complete;
    UiEvent<TrackEntry&> End;
    UiEvent<TrackEntry&, const std::string&> Event;

private:
    std::shared_ptr<TrackEntry> NewEntry(int trackIndex, std::string_view name, bool loop);
    void Replace(int trackIndex, std::shared_ptr<TrackEntry> entry);
    void Advance(int trackIndex, double dt);
    std::shared_ptr<TrackEntry>& Slot(int trackIndex);

    const SkeletonData* data_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
};

}  // namespace folimo
