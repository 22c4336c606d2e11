/*
 * Turns the node tree into one picture in two passes. SceneWalk first goes down the tree and
 * records a flat list of graphics, each with the sorting order, fade, clip region and transform it
 * inherited. Draw then sorts that list by canvas order and paints it item by item into frame_.
 * Pending layout has to be rebuilt before the walk, because the recorded masks and transforms come
 * from the laid-out rectangles.
 */
#include "platform/render/ScreenRenderer.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "platform/anim/SkeletonGraphic.h"
#include "platform/render/GraphicDrawing.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LineChart.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/runtime/StableSort.h"

namespace folimo {

namespace {
// A control that cannot be used shows its graphic at this tint.
constexpr Color kDisabledTint{0.784, 0.784, 0.784, 0.502};

// World space onto the pixels: screen pixels under an overlay canvas, the camera's view otherwise.
Affine2D PixelsFromWorld(const Camera* camera, int width, int height) {
    // Only y is turned over: on a screen 100 high, world point (10, 30) lands on pixel position
    // (10, 70).
    if (!camera) return {1, 0, 0, -1, 0, static_cast<double>(height)};
    const double k = 1 / camera->worldUnitsPerPixel();
    const Vector3 eye = camera->position();
    // The offsets cancel the camera's position, so the point it looks from lands in the middle of
    // the picture; k is pixels per world unit.
    return {k, 0, 0, -k, width / 2.0 - eye.x * k, height / 2.0 + eye.y * k};
}

// One graphic to paint, with what it inherited on the way down. The pointer is borrowed from the
// scene, so an item is good only while its node lives, here for the length of one Draw.
struct DrawItem {
    Graphic* graphic;
    int sortingOrder;
    double alpha;
    int clip;  // into the clip list; -1 for none
    Affine2D pixelsFromWorld;
};

// What a node hands to its children. It is passed by value, so a change made for one subtree does
// not reach the siblings.
struct WalkState {
    bool inCanvas = false;
    int sortingOrder = 0;
    double alpha = 1;
    int clip = -1;
    Affine2D pixelsFromWorld;
};

// Collects items, clip regions and dimmed graphics over one walk. Items refer to regions by index,
// since clipSets may move its elements as it grows.
class SceneWalk {
public:
    SceneWalk(int width, int height) : width_(width), height_(height) {}

    void Walk(Node& n, WalkState s) {
        if (!n.activeSelf() || n.destroyed()) return;
        if (auto* canvas = n.GetComponent<Canvas>(); canvas && canvas->enabled()) {
            // A nested canvas without overrideSorting keeps the order and clip from above, yet
            // still takes its own camera's transform below.
            if (!s.inCanvas || canvas->overrideSorting) {
                s.sortingOrder = canvas->sortingOrder;
                s.clip = -1;  // a canvas that sorts on its own is not clipped by masks above it, as with touches
            }
            s.inCanvas = true;
            s.pixelsFromWorld = PixelsFromWorld(canvas->worldCamera(), width_, height_);
        }
        s.alpha = GroupAlpha(n, s.alpha);
        bool hideGraphics = false;
        bool clips = false;
        for (Component* c : n.Components()) {
            if (!c->enabled()) continue;
            if (auto* m = dynamic_cast<Mask*>(c)) {
                clips = true;
                // Hides the graphics on the mask's own node only; the flag is not handed to the
                // children.
                hideGraphics = hideGraphics || !m->showMaskGraphic;
            }
            clips = clips || dynamic_cast<RectMask2D*>(c);
            if (auto* sel = dynamic_cast<Selectable*>(c); sel && !sel->IsInteractable())
                if (Graphic* g = sel->targetGraphic.get()) dimmed.insert(g);
        }
        // A fully faded node adds no items, but its children are still visited: a group among them
        // that ignores its parents can be visible again.
        if (s.inCanvas && !hideGraphics && s.alpha > 0)
            for (Component* c : n.Components())
                if (auto* g = dynamic_cast<Graphic*>(c); g && g->enabled())
                    items.push_back({g, s.sortingOrder, s.alpha, s.clip, s.pixelsFromWorld});
        // Done after the node's own graphics are recorded, so a mask narrows its descendants and
        // not itself. The region is copied before it is narrowed, which leaves the one used by
        // siblings as it was.
        if (clips && s.inCanvas) {
            ClipRegion region = s.clip >= 0 ? clipSets[static_cast<std::size_t>(s.clip)] : ClipRegion(width_, height_);
            const RectTransform& rt = n.rectTransform();
            region.Add({rt.rect(), s.pixelsFromWorld * rt.LocalToWorld()});
            clipSets.push_back(std::move(region));
            s.clip = static_cast<int>(clipSets.size() - 1);
        }
        for (Node* child : n.Children()) Walk(*child, s);
    }

    std::vector<DrawItem> items;
    std::vector<ClipRegion> clipSets;
    std::unordered_set<const Graphic*> dimmed;

private:
    static double GroupAlpha(const Node& n, double above) {
        double own = 1;
        bool ignoreParents = false;
        for (auto* g : n.GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            own *= g->alpha;
            ignoreParents = ignoreParents || g->ignoreParentGroups;
        }
        // With 0.5 from above and a group alpha of 0.8 the result is 0.4, or 0.8 when a group on
        // the node ignores its parents.
        return ignoreParents ? own : above * own;
    }

    int width_, height_;
};

// Picks the drawing routine by the graphic's dynamic type; a graphic of none of these kinds draws
// nothing.
void DrawGraphic(Graphic& g, FontLibrary& fonts, const GraphicTarget& target) {
    if (auto* image = dynamic_cast<Image*>(&g))
        DrawImage(*image, target);
    else if (auto* raw = dynamic_cast<RawImage*>(&g))
        DrawRawImage(*raw, target);
    else if (auto* chart = dynamic_cast<LineChart*>(&g))
        DrawLineChart(*chart, target);
    else if (auto* text = dynamic_cast<Text*>(&g))
        DrawText(*text, fonts, target);
    else if (auto* skeleton = dynamic_cast<SkeletonGraphic*>(&g))
        DrawSkeletonPlaceholder(*skeleton, fonts, target);
}
}  // namespace

// The result refers to frame_, which the next Draw overwrites, so a caller that keeps the picture
// must copy it.
const ImageData& ScreenRenderer::Draw() {
    LayoutRebuilder::RebuildPending();
    const int width = Screen::width(), height = Screen::height();
    frame_.width = width;
    frame_.height = height;
    Clear(frame_, Rgba8::From(clearColor));

    Runtime& rt = Runtime::Require();
    SceneWalk walk(width, height);
    walk.Walk(rt.Scene(), {});
    // Equal orders must keep the order of the walk, parents before children, or backgrounds could
    // cover what lies on them.
    StableSort(walk.items, [](const DrawItem& a, const DrawItem& b) { return a.sortingOrder < b.sortingOrder; });

    auto& fonts = rt.Service<FontLibrary>();
    const ClipRegion screen(width, height);
    for (const DrawItem& item : walk.items) {
        Graphic& g = *item.graphic;
        const Color dim = walk.dimmed.contains(&g) ? kDisabledTint : Color::white();
        // The tint's alpha and the inherited fade multiply: a disabled control in a group at 0.5
        // is drawn at 0.251.
        const GraphicTarget target{frame_, item.clip >= 0 ? walk.clipSets[static_cast<std::size_t>(item.clip)] : screen,
                                   item.pixelsFromWorld * g.node()->rectTransform().LocalToWorld(),
                                   {dim.r, dim.g, dim.b, dim.a * item.alpha}};
        DrawGraphic(g, fonts, target);
    }
    // Comes after the items, so whatever it draws lies over them.
    DrawWebViewStandIns(frame_, fonts);
    return frame_;
}

}  // namespace folimo
