#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/ui/Ref.h"

namespace folimo {

class SkeletonGraphic;

// Keeps its node over a named bone of a skeleton (its setup pose in the stand-in).
class BoneFollower : public Component {
public:
    BoneFollower() = default;
    BoneFollower(const BoneFollower&) = default;

    Ref<SkeletonGraphic> skeletonGraphic;
    std::string boneName;
    bool followBoneRotation = true;
    bool followLocalScale = false;

    // False when the skeleton or the bone is missing.
    bool Follow();

protected:
    void LateUpdate() override { Follow(); }
};

}  // namespace folimo
