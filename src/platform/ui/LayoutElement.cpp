/*
 * Requests a layout rebuild around the element's node, and does nothing without a node or outside
 * a scene.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(LayoutElement);

void LayoutElement::SetDirty() {
    if (node() && node()->inScene()) LayoutRebuilder::MarkLayoutForRebuild(node()->rectTransform());
}

}  // namespace folimo
