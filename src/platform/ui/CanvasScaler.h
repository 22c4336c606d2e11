#pragma once

#include "platform/runtime/Component.h"
#include "platform/ui/Geometry.h"

namespace folimo {

// Scales a root canvas so that layouts made for the reference resolution fit the screen.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920, 1080};
    double matchWidthOrHeight = 1;  // 0 matches the width, 1 the height
    double scaleFactor = 1;         // for a constant pixel size

    double ComputeScaleFactor() const;
};

}  // namespace folimo
