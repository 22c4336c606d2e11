/*
 * Lets a touch through to what lies below only inside the node's rectangle; a mask that is
 * disabled or has no node blocks nothing.
 */
#include "platform/ui/Mask.h"

#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Camera.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(Mask);

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!enabled() || !node()) return true;
    return Camera::RectangleContainsScreenPoint(node()->rectTransform(), screenPoint, eventCamera);
}

}  // namespace folimo
