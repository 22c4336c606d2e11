/*
 * Places nodes by writing transforms local to their parent, and returns early when a node it needs
 * is missing.
 */
#include "framework/widgets/UIUtils.h"

#include "framework/log/PicBookDebug.h"
#include "framework/ui/UIManager.h"
#include "platform/anim/BoneFollower.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/ui/Camera.h"

namespace folimo {

namespace {
void ResetPlacement(RectTransform& rect) {
    rect.SetLocalScale(Vector3::one());
    rect.SetLocalEulerAngles({});
    rect.SetLocalPosition({});
}
}  // namespace

void UIUtils::BindBorn(Node* trans, SkeletonGraphic* skeletonAni, const std::string& boneName) {
    if (!trans) return;
    // Made while trans still has its old parent, so that the follower becomes its sibling.
    Node* follow = trans->parent() ? trans->parent()->CreateChild("boneFollow") : nullptr;
    if (!follow) {
        PicBookDebug::LogError("BindBorn: " + trans->name() + " has no parent");
        return;
    }
    ResetPlacement(follow->rectTransform());
    auto* follower = follow->AddComponent<BoneFollower>();
    follower->skeletonGraphic = skeletonAni;
    follower->boneName = boneName;
    follower->followLocalScale = true;
    trans->SetParent(follow, false);
    // An offset, turn or scale that trans had under its old parent would otherwise remain relative
    // to the bone.
    ResetPlacement(trans->rectTransform());
}

void UIUtils::FollowPos(Node* origin, Node* target) {
    if (!origin || !target) {
        PicBookDebug::LogError("FollowPos: origin or target missing");
        return;
    }
    UIManager* manager = UIManager::Instance();
    const Camera* camera = manager ? manager->mainCamera : nullptr;
    RectTransform* parent = origin->rectTransform().parentRect();
    const RectTransform& t = target->rectTransform();
    // Goes through screen space because the two nodes may have different parents: target's world
    // point to screen, then into the space of origin's parent.
    const Vector2 screen = Camera::WorldToScreenPoint(camera, t.position());
    Vector2 p;
    // Without a parent rect or a successful conversion, origin stays where it was.
    if (!parent || !Camera::ScreenPointToLocalPointInRectangle(*parent, screen, camera, p)) return;
    const Rect r = t.rect();
    const Vector3 s = t.localScale();
    origin->rectTransform().SetLocalPosition(
        {p.x + t.pivot().x * r.width * s.x, p.y - t.pivot().y * r.height * s.y, 0});
}

Node* UIUtils::NewChild(Node* parent, const Node* itemTemplate) {
    // The null ends the loop in AddChildrenInLayoutGroup, which then returns fewer items than
    // asked.
    if (!itemTemplate) return nullptr;
    Node* child = Node::Instantiate(*itemTemplate, parent);
    // The copy brings the template's own scale and position, which are replaced here.
    child->rectTransform().SetLocalScale(Vector3::one());
    child->rectTransform().SetLocalPosition({});
    return child;
}

}  // namespace folimo
