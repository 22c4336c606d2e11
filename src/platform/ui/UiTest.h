#pragma once

#include "platform/ui/Geometry.h"

namespace folimo {
class Node;
}

// Drives the interface as a finger does, through hit testing and whole frames, so an
// overlay that blocks touches blocks these too.
namespace folimo::ui {

// The node's centre on the screen, through its canvas's camera.
Vector2 ScreenCenter(const Node& node);
// Press at the node's centre in one frame and release in the next. True when the press hit
// the node or something inside it.
bool Tap(const Node& node);
void TapAt(Vector2 screenPoint);
// Press at the node's centre + from, move in `frames` even steps to centre + to (screen
// pixels), release there; one frame per step.
void Drag(const Node& node, Vector2 from, Vector2 to, int frames);
// The system back key: down in one frame, up in the next.
void PressBack();

}  // namespace folimo::ui
