/*
 * Moves its node onto a bone of a SkeletonGraphic by mapping the bone's position from the
 * graphic's local space to world space. LateUpdate repeats this; when the graphic, its data or the
 * bone is missing, the node stays where it was.
 */
#include "platform/anim/BoneFollower.h"

#include "platform/anim/SkeletonGraphic.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(BoneFollower);

bool BoneFollower::Follow() {
    SkeletonGraphic* skeleton = skeletonGraphic.get();
    if (!skeleton || !skeleton->node() || !node() || !skeleton->skeletonData()) return false;
    const SkeletonData::Bone* bone = skeleton->skeletonData()->FindBone(boneName);
    if (!bone) return false;
    RectTransform& self = node()->rectTransform();
    const RectTransform& body = skeleton->node()->rectTransform();
    const Vector2 world = body.LocalToWorld().Apply({bone->x, bone->y});
    // The node keeps its own z, as bones have only x and y.
    self.SetPosition({world.x, world.y, self.position().z});
    if (followBoneRotation) {
        Vector3 euler = self.localEulerAngles();
        euler.z = bone->rotation;
        self.SetLocalEulerAngles(euler);
    }
    if (followLocalScale) self.SetLocalScale({bone->scaleX, bone->scaleY, self.localScale().z});
    return true;
}

}  // namespace folimo
