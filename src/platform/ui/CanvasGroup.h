#pragma once

#include "platform/runtime/Component.h"
#include "platform/ui/EventInterfaces.h"

namespace folimo {

class Node;

// Fades, disables or lets touches pass through everything below its node.
class CanvasGroup : public Component, public IRaycastFilter {
public:
    double alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    bool IsRaycastLocationValid(Vector2, const Camera*) const override { return blocksRaycasts; }

    // False when a group at or above node (up to one that ignores its parents) is not interactable.
    static bool AllowsInteraction(const Node* node);
    // The product of the groups' alphas at and above node, as it is drawn.
    static double EffectiveAlpha(const Node* node);
};

}  // namespace folimo
