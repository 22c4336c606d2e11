#pragma once

#include <memory>
#include <string>

#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonData.h"
#include "platform/ui/Graphic.h"

namespace folimo {

// A skeletal animation drawn in the interface. This stand-in plays animations by name and
// length, and reports their start, completion, end and timed events as frame time passes.
class SkeletonGraphic : public Graphic {
public:
    SkeletonGraphic() = default;
    SkeletonGraphic(const SkeletonGraphic& other);

    const std::shared_ptr<const SkeletonData>& skeletonData() const { return data_; }
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    std::string startingAnimation;  // played on track 0 when it first becomes active
    bool startingLoop = false;
    double timeScale = 1;
    bool unscaledTime = false;
    bool freeze = false;

    AnimationState& animationState() { return state_; }

protected:
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<const SkeletonData> data_;
    AnimationState state_;
};

}  // namespace folimo
