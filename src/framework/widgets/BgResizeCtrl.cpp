/*
 * Works out the canvas size in layout units from the root scaler and the screen, then scales the
 * background's first measured size by one factor for both axes.
 */
#include "framework/widgets/BgResizeCtrl.h"

#include <algorithm>

#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(BgResizeCtrl);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<BgResizeCtrl>("BgResizeCtrl").Field("FixMaxRatio", &BgResizeCtrl::FixMaxRatio);
    return true;
}();

Vector2 ReferenceResolution(const Node& node) {
    const Canvas* canvas = Canvas::Of(&node);
    if (canvas) canvas = canvas->rootCanvas();
    const CanvasScaler* scaler = canvas ? canvas->node()->GetComponent<CanvasScaler>() : nullptr;
    return scaler ? scaler->referenceResolution : Screen::size();
}
}  // namespace

RectTransform& BgResizeCtrl::Bg() {
    if (!_bg) _bg = &node()->rectTransform();
    return *_bg.get();
}

void BgResizeCtrl::ResizeBg() {
    const Vector2 ref = ReferenceResolution(*node());
    const double w = Screen::width(), h = Screen::height();
    // The larger ratio wins, so neither side falls below the reference: with 1920x1080 on a
    // 1600x1200 screen, 1.2 beats 0.9 and gives 1920x1440.
    const Vector2 canvas = ref.x / w > ref.y / h ? Vector2{ref.x, ref.x / w * h} : Vector2{ref.y / h * w, ref.y};
    RectTransform& bg = Bg();
    // Measured once, since later the rect holds an already scaled size; 0 by 0 means not measured
    // yet.
    if (_bgSize.x == 0 && _bgSize.y == 0) _bgSize = bg.rect().size();
    if (_bgSize.x <= 0 || _bgSize.y <= 0) return;  // nothing to scale
    const double sx = canvas.x / _bgSize.x, sy = canvas.y / _bgSize.y;
    // A 1920x1080 picture on a 1920x1440 canvas has factors 1 and 1.33: covering gives 2560x1440,
    // fitting 1920x1080.
    const double scale = FixMaxRatio ? std::max(sx, sy) : std::min(sx, sy);
    bg.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, _bgSize.x * scale);
    bg.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, _bgSize.y * scale);
}

}  // namespace folimo
