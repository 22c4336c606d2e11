/*
 * Shows a skeleton graphic as a faint box with a stronger outline and a centred label, not as an
 * animated figure. The fill goes down first, the four edge strips over it and the label last, all
 * through the same clip and transform.
 */
#include <algorithm>

#include "platform/anim/SkeletonGraphic.h"
#include "platform/render/GraphicDrawing.h"
#include "platform/render/TextLayout.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

void DrawSkeletonPlaceholder(SkeletonGraphic& skeleton, FontLibrary& fonts, const GraphicTarget& t) {
    if (!skeleton.node()) return;
    const Rect r = skeleton.node()->rectTransform().rect();
    const Color c = Tint(skeleton.color, t.multiply);
    FillQuad(t.frame, {r, t.toPixels}, t.clip, Paint::Flat(Rgba8::From(c, 0.25)));
    // At most 2 units thick and at most half the box, so opposite strips cannot pass each other: a
    // box of 100 by 3 gets 1.5.
    const double edge = std::min({2.0, r.width / 2, r.height / 2});
    const Rgba8 line = Rgba8::From(c);
    for (const Rect& side : {Rect{r.x, r.y, r.width, edge}, Rect{r.x, r.y + r.height - edge, r.width, edge},
                             Rect{r.x, r.y, edge, r.height}, Rect{r.x + r.width - edge, r.y, edge, r.height}})
        FillQuad(t.frame, {side, t.toPixels}, t.clip, Paint::Flat(line));

    const auto& data = skeleton.skeletonData();
    const auto track = skeleton.animationState().GetCurrent(0);
    std::string label = data ? data->name : "skeleton";
    if (track) label += ": " + track->animationName;
    TextLayoutRequest req;
    req.face = fonts.FaceFor(Font{});
    // A quarter of the height, held between 10 and 24: a box 60 high gives 15, one 200 high gives
    // 24.
    const int size = static_cast<int>(std::clamp(r.height / 4, 10.0, 24.0));
    req.runs = {TextRun{label, c, size, false, false, {}, {}}};
    req.baseSize = size;
    req.width = r.width;
    req.height = r.height;
    req.alignment = TextAnchor::MiddleCenter;
    req.truncate = true;
    DrawTextLayout(LayOutText(fonts, req), fonts, r, t);
}

}  // namespace folimo
