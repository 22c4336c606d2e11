/*
 * Sizes its own rectangle to the minimum or preferred size of its layout, one axis per call, and
 * asks for a rebuild when marked dirty.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(ContentSizeFitter);

void ContentSizeFitter::Fit(int axis) {
    if (!node()) return;
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    // An unconstrained axis keeps the size it has.
    if (mode == FitMode::Unconstrained) return;
    auto& rt = node()->rectTransform();
    const double size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt.SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

void ContentSizeFitter::SetDirty() {
    // Outside the scene nothing is queued; OnEnable marks it again.
    if (node() && node()->inScene()) LayoutRebuilder::MarkLayoutForRebuild(node()->rectTransform());
}

}  // namespace folimo
