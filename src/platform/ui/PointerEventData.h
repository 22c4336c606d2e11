#pragma once

#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Graphic;
class Camera;

// What the event system knows of one finger, handed to every pointer handler.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Ref<Node> pointerEnter;     // the topmost node under the finger
    Ref<Node> pointerPress;     // the node that took the press
    Ref<Node> rawPointerPress;  // what was hit at the press
    Ref<Node> pointerDrag;      // the node that takes the drag
    const Camera* pressEventCamera = nullptr;  // the camera of the canvas that was hit
    std::vector<Ref<Node>> hovered;            // the touched node and its parents
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    bool used = false;
    int clickCount = 0;

    void Use() { used = true; }
};

}  // namespace folimo
