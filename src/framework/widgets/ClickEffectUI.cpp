/*
 * A new single touch places an effect, reusing an inactive pooled node or else copying the
 * template. Playing its animation schedules a return on the tick, and the return switches the node
 * off and puts it in the pool if it is not there yet. Nodes awaiting their return are kept in a
 * list, so that destroying the component can cancel the pending calls.
 */
#include "framework/widgets/ClickEffectUI.h"

#include <algorithm>
#include <cstdint>

#include "framework/tick/Tick.h"
#include "framework/tools/AppInstance.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(ClickEffectUI);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<ClickEffectUI>("ClickEffectUI").Field("go", &ClickEffectUI::go);
    return true;
}();

// One scheduled return per effect, removable by the owner with a fresh handle.
TickAction ReturnHandle(const ClickEffectUI* owner, const Node* effect, TickAction::Function fn = {}) {
    // The effect's address serves as the key, so a handle built later without a function still
    // names the same entry.
    return TickAction::Bind(owner, reinterpret_cast<std::uintptr_t>(effect), std::move(fn));
}
}  // namespace

void ClickEffectUI::Update() {
    if (Input::touchCount() != 1) return;
    const Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began) ShowAt(touch.position);
}

void ClickEffectUI::ShowAt(Vector2 screenPoint) {
    Node* effect = nullptr;
    for (const Ref<Node>& pooled : objectPools)
        if (Node* n = pooled.get(); n && !n->activeSelf()) {
            effect = n;
            break;
        }
    if (!effect) {
        const Node* original = go.get();
        if (!original) return;
        effect = Node::Instantiate(*original, node());
    }
    effect->SetActive(true);
    effect->SetParent(node(), false);
    Vector2 local;
    // A failed conversion leaves a reused effect at the place it last had.
    if (Camera::ScreenPointToLocalPointInRectangle(node()->rectTransform(), screenPoint, AppInstance::MainUICamera(), local))
        effect->rectTransform().SetLocalPosition({local.x, local.y, 0});

    auto* skeleton = effect->GetComponent<SkeletonGraphic>();
    const auto entry = skeleton ? skeleton->animationState().SetAnimation(0, AnimName, false) : nullptr;
    if (!entry) return;  // without its animation it stays and never comes back
    waiting_.push_back(effect);
    // The callback holds raw pointers to this component and the effect, which is why OnDestroy has
    // to remove it.
    Tick::AddCallback(ReturnHandle(this, effect, [this, effect] { Return(effect); }), entry->animationEnd, 1, true);
}

void ClickEffectUI::Return(Node* effect) {
    std::erase(waiting_, effect);
    effect->SetActive(false);
    if (auto* skeleton = effect->GetComponent<SkeletonGraphic>()) skeleton->animationState().ClearTrack(0);
    // A reused effect is already in the pool, and a second entry would make the list grow with
    // each tap.
    const bool pooled = std::any_of(objectPools.begin(), objectPools.end(), [&](const Ref<Node>& r) { return r.get() == effect; });
    if (!pooled) objectPools.emplace_back(effect);
}

void ClickEffectUI::OnDestroy() {
    for (const Node* effect : waiting_) Tick::RemoveCallback(ReturnHandle(this, effect));
    waiting_.clear();
}

}  // namespace folimo
