/*
 * Starts a named animation on an element's animation state and can report its end through a
 * listener on that state's Complete signal. Both failure exits run the callback before they log.
 */
#include "framework/resources/AnimationManager.h"

#include <memory>
#include <string>

#include "framework/log/PicBookDebug.h"
#include "platform/anim/SkeletonGraphic.h"

namespace folimo {

void AnimationManager::PlaySkeleton(SkeletonGraphic* element, std::string_view aniName, bool loop,
                                    std::function<void()> overCall) {
    if (!element) {
        if (overCall) overCall();
        PicBookDebug::LogError("skeleton 为空");
        return;
    }
    const auto& data = element->skeletonData();
    if (!data || !data->FindAnimation(aniName)) {
        if (overCall) overCall();
        PicBookDebug::LogError("找不到这个动画:", aniName);
        return;
    }
    AnimationState& state = element->animationState();
    state.SetEmptyAnimation(0, 0);
    state.SetAnimation(0, aniName, loop);
    if (!overCall) return;
    // The listener lives in the element's state, so it goes with the element.
    auto id = std::make_shared<ListenerId>(0);
    *id = state.Complete.AddListener(
        [&complete = state.Complete, id, name = std::string(aniName), overCall = std::move(overCall)](TrackEntry& entry) {
            // Complete can fire for another animation on this state; that one is passed over and
            // the listener stays. The id is shared because the lambda is built before AddListener
            // returns the number it must later remove.
            if (entry.animationName != name) return;
            complete.RemoveListener(*id);
            overCall();
        });
}

void AnimationManager::StopAnim(SkeletonGraphic* element, int trackIndex, float mixDuration) {
    if (element) element->animationState().SetEmptyAnimation(trackIndex, mixDuration);
}

}  // namespace folimo
