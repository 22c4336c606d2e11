#pragma once

#include "platform/runtime/Component.h"

namespace folimo {

// Lets the event system hit the graphics of the canvas on its node.
class GraphicRaycaster : public Component {
public:
    bool ignoreReversedGraphics = true;
};

}  // namespace folimo
