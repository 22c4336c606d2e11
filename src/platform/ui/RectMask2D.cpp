/*
 * Accepts a screen point only within the node's own rectangle, and accepts every point while the
 * component is disabled or has no node.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Camera.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(RectMask2D);

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!enabled() || !node()) return true;
    return Camera::RectangleContainsScreenPoint(node()->rectTransform(), screenPoint, eventCamera);
}

}  // namespace folimo
