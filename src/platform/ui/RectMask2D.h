#pragma once

#include "platform/runtime/Component.h"
#include "platform/ui/EventInterfaces.h"

namespace folimo {

class RectTransform;

// Clips everything below it to its own rectangle, for touches and for drawing.
class RectMask2D : public Component, public IRaycastFilter {
public:
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
};

}  // namespace folimo
