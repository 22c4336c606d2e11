/*
 * Combines the enabled groups on a node and its ancestors into one answer, climbing until the root
 * or a group that ignores its parents.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(CanvasGroup);

bool CanvasGroup::AllowsInteraction(const Node* node) {
    for (const Node* n = node; n; n = n->parent()) {
        bool stop = false;
        for (auto* g : n->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable) return false;
            // Only noted here, so that the other groups on the same node still count before the
            // climb ends.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return true;
    }
    return true;
}

double CanvasGroup::EffectiveAlpha(const Node* node) {
    double a = 1;
    for (const Node* n = node; n; n = n->parent()) {
        bool stop = false;
        for (auto* g : n->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // Nested groups of 0.5 and 0.5 give 0.25.
            a *= g->alpha;
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return a;
}

}  // namespace folimo
