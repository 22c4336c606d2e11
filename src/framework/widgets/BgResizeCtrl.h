#pragma once

#include "platform/runtime/Component.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Ref.h"

namespace folimo {

class RectTransform;

// A background that covers the screen (or fits inside it), keeping its shape.
class BgResizeCtrl : public Component {
public:
    BgResizeCtrl() = default;
    BgResizeCtrl(const BgResizeCtrl& other) : Component(other), FixMaxRatio(other.FixMaxRatio) {}

    bool FixMaxRatio = true;  // cover; false fits inside

    RectTransform& Bg();
    void ResizeBg();
    Vector2 bgSize() const { return _bgSize; }

protected:
    void Start() override { ResizeBg(); }

private:
    Ref<RectTransform> _bg;
    Vector2 _bgSize;  // the size it was made for, taken at the first resize
};

}  // namespace folimo
