#pragma once

#include "platform/runtime/Component.h"

namespace folimo {

class Camera;

// Groups the graphics below it for drawing and touches. A root canvas covers the
// screen; a nested one draws inside its parent unless it overrides the sorting.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    bool overrideSorting = false;
    int sortingOrder = 0;

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    const Canvas* rootCanvas() const;
    // The nearest canvas above this node (this one excluded), or null.
    const Canvas* parentCanvas() const;
    // The order it is drawn and hit in: its own when root or overriding, else its parent's.
    int effectiveSortingOrder() const;
    // The root's scaler factor (1 without a scaler).
    double scaleFactor() const;
    // The camera of a camera canvas (the main camera), null for an overlay.
    const Camera* worldCamera() const;
    // The camera that touches on this canvas are converted with.
    const Camera* eventCamera() const;

    // The nearest canvas at or above node, or null.
    static Canvas* Of(const class Node* node);
};

}  // namespace folimo
