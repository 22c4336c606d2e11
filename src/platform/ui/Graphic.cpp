/*
 * Decides whether a screen point hits a graphic and passes layout changes on to the rebuilder. The
 * hit test starts with the graphic's own rectangle, then climbs the parents asking each enabled
 * filter, and the first refusal ends it.
 */
#include "platform/ui/Graphic.h"

#include "platform/runtime/Node.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

Canvas* Graphic::canvas() const { return Canvas::Of(node()); }

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!node() || !Camera::RectangleContainsScreenPoint(node()->rectTransform(), screenPoint, eventCamera)) return false;
    bool ignoreGroups = false;
    for (const Node* n = node(); n; n = n->parent()) {
        bool sortsOnItsOwn = false;
        bool groupIgnoresParents = false;
        for (Component* c : n->Components()) {
            if (auto* cv = dynamic_cast<Canvas*>(c); cv && cv->enabled() && cv->overrideSorting) sortsOnItsOwn = true;
            auto* filter = dynamic_cast<IRaycastFilter*>(c);
            if (!filter || !c->enabled()) continue;
            if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
                // Once a lower group has opted out of its parents, groups above are skipped; other
                // filters still count.
                if (ignoreGroups) continue;
                groupIgnoresParents = groupIgnoresParents || group->ignoreParentGroups;
            }
            if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        }
        // Updated after the whole node is checked, so groups sharing a node all apply whatever
        // their order.
        ignoreGroups = ignoreGroups || groupIgnoresParents;
        // Breaks only here, so filters beside the canvas still apply.
        if (sortsOnItsOwn) break;
    }
    return true;
}

void Graphic::SetLayoutDirty() {
    if (node() && node()->inScene()) LayoutRebuilder::MarkLayoutForRebuild(node()->rectTransform());
}

}  // namespace folimo
