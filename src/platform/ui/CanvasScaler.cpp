#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/Screen.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(CanvasScaler);

double CanvasScaler::ComputeScaleFactor() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // Blend in log space, so that matching halfway between width and height is symmetric.
    const double logWidth = std::log2(Screen::width() / referenceResolution.x);
    const double logHeight = std::log2(Screen::height() / referenceResolution.y);
    const double m = Mathf::Clamp01(matchWidthOrHeight);
    return std::exp2(logWidth + (logHeight - logWidth) * m);
}

}  // namespace folimo
