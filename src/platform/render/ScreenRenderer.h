#pragma once

#include <memory>

#include "platform/image/ImageData.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Geometry.h"

namespace folimo {

// Draws the interface into an RGBA picture of the screen's size: canvases by sorting order,
// graphics inside them in hierarchy order, clipped by the masks above them and faded by their
// canvas groups. It draws when asked (the window every frame, a snapshot or capture once).
class ScreenRenderer : public RuntimeService {
public:
    static std::unique_ptr<ScreenRenderer> CreateDefault(Runtime&) { return std::make_unique<ScreenRenderer>(); }

    Color clearColor = Color::black();

    // Lays out what is pending, then draws the scene as it stands.
    const ImageData& Draw();
    // The last picture drawn; empty before the first.
    const ImageData& frame() const { return frame_; }

private:
    ImageData frame_;
};

}  // namespace folimo
