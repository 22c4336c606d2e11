#pragma once

#include "platform/runtime/Component.h"
#include "platform/ui/EventInterfaces.h"

namespace folimo {

// Clips everything below it to the graphic on its node (its rectangle, for touches);
// the graphic itself is drawn only when showMaskGraphic is set.
class Mask : public Component, public IRaycastFilter {
public:
    bool showMaskGraphic = true;

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
};

}  // namespace folimo
