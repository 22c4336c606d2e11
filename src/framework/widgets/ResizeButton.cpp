/*
 * Keeps the node's scale from Awake and applies it again on release or exit, so scale changes made
 * in between are overwritten.
 */
#include "framework/widgets/ResizeButton.h"

#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(ResizeButton);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<ResizeButton>("ResizeButton");
    return true;
}();
}  // namespace

void ResizeButton::Awake() { lastScale = node()->rectTransform().localScale(); }

void ResizeButton::OnPointerDown(PointerEventData&) {
    // Computed from the stored scale, not the current one, so repeated presses do not add up: 1
    // becomes 1.2, not 1.44.
    node()->rectTransform().SetLocalScale({lastScale.x * kPressScale, lastScale.y * kPressScale, lastScale.z * kPressScale});
}

void ResizeButton::OnPointerUp(PointerEventData&) { node()->rectTransform().SetLocalScale(lastScale); }
void ResizeButton::OnPointerExit(PointerEventData&) { node()->rectTransform().SetLocalScale(lastScale); }

}  // namespace folimo
