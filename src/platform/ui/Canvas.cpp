/*
 * Resolves a canvas's settings by climbing the node tree through the enabled canvases above it.
 * Scale and camera come from the topmost canvas, whereas the sorting order comes from the nearest
 * one that overrides it, or else from the root.
 */
#include "platform/ui/Canvas.h"

#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Camera.h"
#include "platform/ui/CanvasScaler.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(Canvas);

Canvas* Canvas::Of(const Node* node) {
    for (const Node* n = node; n; n = n->parent())
        if (auto* c = n->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

const Canvas* Canvas::parentCanvas() const { return node() ? Of(node()->parent()) : nullptr; }

bool Canvas::isRootCanvas() const { return parentCanvas() == nullptr; }

const Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (const Canvas* p = c->parentCanvas()) c = p;
    return c;
}

Canvas* Canvas::rootCanvas() { return const_cast<Canvas*>(static_cast<const Canvas*>(this)->rootCanvas()); }

int Canvas::effectiveSortingOrder() const {
    if (overrideSorting) return sortingOrder;
    const Canvas* p = parentCanvas();
    // Under a root of order 5, a nested canvas with order 9 yields 5, or 9 once it overrides.
    return p ? p->effectiveSortingOrder() : sortingOrder;
}

double Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    // A world space root is not fitted to the screen, so its scaler is not asked.
    if (root->renderMode == RenderMode::WorldSpace || !root->node()) return 1;
    const auto* scaler = root->node()->GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->ComputeScaleFactor() : 1;
}

const Camera* Canvas::worldCamera() const {
    return rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay ? nullptr : Camera::main();
}

const Camera* Canvas::eventCamera() const { return worldCamera(); }

}  // namespace folimo
