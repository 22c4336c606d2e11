#pragma once

#include <functional>
#include <string_view>

#include "framework/core/SingletonBase.h"

namespace folimo {

class SkeletonGraphic;

// Starts named skeletal animations on interface elements and reports their completion once.
class AnimationManager : public SingletonBase<AnimationManager> {
public:
    AnimationManager() = default;

    // Plays aniName on track 0. overCall (may be empty) runs at the first completion of that
    // animation, so at the end of the first loop of a looping one; when nothing can play it
    // runs at once, so a caller never waits for an animation that will not come.
    void PlaySkeleton(SkeletonGraphic* element, std::string_view aniName, bool loop,
                      std::function<void()> overCall = {});
    void StopAnim(SkeletonGraphic* element, int trackIndex, float mixDuration);
};

}  // namespace folimo
