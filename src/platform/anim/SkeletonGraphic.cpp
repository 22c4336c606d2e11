/*
 * Ties an AnimationState to the component's life cycle: Awake starts the chosen animation on track
 * 0, and Update advances it by scaled or unscaled frame time unless frozen.
 */
#include "platform/anim/SkeletonGraphic.h"

#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Time.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(SkeletonGraphic);

// The copy shares the skeleton data but gets a fresh AnimationState, so playing tracks and event
// handlers stay with the original.
SkeletonGraphic::SkeletonGraphic(const SkeletonGraphic& other)
    : Graphic(other),
      startingAnimation(other.startingAnimation),
      startingLoop(other.startingLoop),
      timeScale(other.timeScale),
      unscaledTime(other.unscaledTime),
      freeze(other.freeze),
      data_(other.data_),
      state_(other.data_.get()) {}

void SkeletonGraphic::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    state_.SetData(data_.get());
    SetVerticesDirty();
}

void SkeletonGraphic::Awake() {
    if (data_ && !startingAnimation.empty()) state_.SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonGraphic::Update() {
    if (freeze) return;
    state_.Update((unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * timeScale);
}

}  // namespace folimo
