#pragma once

#include "platform/runtime/Component.h"
#include "platform/ui/EventInterfaces.h"

namespace folimo {

// Lets touches through its node to whatever lies below.
class PierceEvent : public Component, public IRaycastFilter {
public:
    bool IsRaycastLocationValid(Vector2, const Camera*) const override { return false; }
};

}  // namespace folimo
