/*
 * Turns anchors, pivot, position and size into rectangles and matrices on demand; neither is
 * cached, so queries walk up the parents and always see current values. Three cases recur: the
 * scene root has the screen's rectangle, a root canvas outside world space is placed by the screen
 * or its camera, and other nodes go through RectIn and LocalMatrixIn. The anchor and size setters
 * mark the node for a layout rebuild, and two hooks carry world placement across a re-parenting.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Screen.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(RectTransform);

namespace {
bool IsSceneRoot(const Node* n) { return n && !n->parent() && n->inScene(); }

Affine2D Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
// Scales first, then turns about z. With euler y at 60 the x scale halves; at 180 it is negated,
// which mirrors the content.
Affine2D ScaleRotate(Vector3 scale, Vector3 euler) {
    // Turning about x or y foreshortens the other axis, as an orthographic view shows it.
    const double sx = scale.x * std::cos(euler.y * Mathf::kDeg2Rad);
    const double sy = scale.y * std::cos(euler.x * Mathf::kDeg2Rad);
    const double r = euler.z * Mathf::kDeg2Rad;
    const double cs = std::cos(r), sn = std::sin(r);
    return {cs * sx, sn * sx, -sn * sy, cs * sy, 0, 0};
}
}  // namespace

const Canvas* RectTransform::drivingCanvas() const {
    if (!node()) return nullptr;
    const auto* canvas = node()->GetComponent<Canvas>();
    if (!canvas || canvas->renderMode == Canvas::RenderMode::WorldSpace || !canvas->isRootCanvas()) return nullptr;
    return canvas;
}

// Gives the parent's component; ParentRect, differing only in case, gives its rectangle, or the
// screen's when there is no parent.
RectTransform* RectTransform::parentRect() const {
    Node* p = node() ? node()->parent() : nullptr;
    return p ? &p->rectTransform() : nullptr;
}

// Writes the fields directly, so unlike the setters it marks no rebuild for changed anchors or
// size.
void RectTransform::CopyPlacementFrom(const RectTransform& o) {
    anchorMin_ = o.anchorMin_;
    anchorMax_ = o.anchorMax_;
    pivot_ = o.pivot_;
    anchoredPosition_ = o.anchoredPosition_;
    sizeDelta_ = o.sizeDelta_;
    localZ_ = o.localZ_;
    localScale_ = o.localScale_;
    localEulerAngles_ = o.localEulerAngles_;
    SetEnabled(o.enabled());
}

Rect RectTransform::ParentRect() const {
    if (RectTransform* p = parentRect()) return p->rect();
    return {0, 0, static_cast<double>(Screen::width()), static_cast<double>(Screen::height())};
}

Rect RectTransform::rect() const {
    if (IsSceneRoot(node())) return {0, 0, static_cast<double>(Screen::width()), static_cast<double>(Screen::height())};
    if (const Canvas* canvas = drivingCanvas()) {
        // Screen pixels become canvas units: 1920 x 1080 at scale 2 is 960 x 540, centred on the
        // origin.
        const Vector2 size = Screen::size() / canvas->scaleFactor();
        return {-size.x * 0.5, -size.y * 0.5, size.x, size.y};
    }
    return RectIn(ParentRect());
}

Rect RectTransform::RectIn(const Rect& parent) const {
    // In a parent 400 wide, anchors 0.25 and 0.75 with a delta of 20 give a width of 220, starting
    // at -110 for a centred pivot.
    const Vector2 size = Vector2::Scale(parent.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Affine2D RectTransform::LocalMatrixIn(const Rect& parent) const {
    // The position counts from a point between the anchors, chosen by the pivot. parent.min() is
    // added because the parent's rectangle need not start at 0.
    const Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    const Vector2 p = parent.min() + Vector2::Scale(anchor, parent.size()) + anchoredPosition_;
    return Translate(p) * ScaleRotate(localScale_, localEulerAngles_);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    anchorMin_ = v;
    SizeChanged();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    anchorMax_ = v;
    SizeChanged();
}
// No rebuild is marked: the pivot shifts the rectangle but leaves its size alone.
void RectTransform::SetPivot(Vector2 v) { pivot_ = v; }
void RectTransform::SetSizeDelta(Vector2 v) {
    if (sizeDelta_ == v) return;
    sizeDelta_ = v;
    SizeChanged();
}

void RectTransform::SizeChanged() {
    if (node() && node()->inScene()) LayoutRebuilder::MarkLayoutForRebuild(*this);
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2(1, 1) - pivot_);
}
// Moves one corner and leaves the opposite one in place. With delta 100, pivot 0.5 and position 0,
// raising the minimum from -50 to -30 gives position 10 and delta 80, so the maximum stays at 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - offsetMin();
    anchoredPosition_ += Vector2::Scale(offset, Vector2(1, 1) - pivot_);
    SetSizeDelta(sizeDelta_ - offset);
}
void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
    SetSizeDelta(sizeDelta_ + offset);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, double size) {
    const int i = static_cast<int>(axis);
    Vector2 delta = sizeDelta_;
    // Solves RectIn for the delta: a size of 300 in a parent of 400 with anchors 0 and 1 needs
    // -100.
    delta[i] = size - ParentRect().size()[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(delta);
}

Vector3 RectTransform::localPosition() const {
    if (IsSceneRoot(node())) return {};
    if (drivingCanvas()) {
        const Affine2D m = LocalMatrix();
        return {m.tx, m.ty, localZ_};
    }
    const Affine2D m = LocalMatrixIn(ParentRect());
    return {m.tx, m.ty, localZ_};
}

void RectTransform::SetLocalPosition(Vector3 p) {
    const Vector3 current = localPosition();
    // Adding the difference moves the node without working back through the anchors.
    anchoredPosition_ += Vector2(p.x - current.x, p.y - current.y);
    localZ_ = p.z;
}

Affine2D RectTransform::LocalMatrix() const {
    if (IsSceneRoot(node())) return {};
    if (const Canvas* canvas = drivingCanvas()) {
        double scale = canvas->scaleFactor();
        Vector2 center = Screen::size() * 0.5;
        if (const Camera* camera = canvas->worldCamera()) {
            // Converts pixels to world units: scale factor 2 at 0.01 units per pixel gives 0.02.
            scale *= camera->worldUnitsPerPixel();
            center = camera->position().xy();
        }
        return {scale, 0, 0, scale, center.x, center.y};
    }
    return LocalMatrixIn(ParentRect());
}

// Each level's LocalMatrix may walk up again for its parent's rectangle, so the cost can grow
// faster than the depth.
Affine2D RectTransform::LocalToWorld() const {
    if (RectTransform* p = parentRect()) return p->LocalToWorld() * LocalMatrix();
    return LocalMatrix();
}

bool RectTransform::WorldToLocal(Affine2D& out) const { return LocalToWorld().Invert(out); }

Vector3 RectTransform::position() const {
    const Affine2D world = LocalToWorld();
    double z = localZ_;
    for (RectTransform* p = parentRect(); p; p = p->parentRect()) z += p->localZ_;
    return {world.tx, world.ty, z};
}

void RectTransform::SetPosition(Vector3 p) {
    RectTransform* parent = parentRect();
    Vector2 local = p.xy();
    double z = p.z;
    if (parent) {
        Affine2D inv;
        // A zero scale above has no inverse, so the node stays where it is.
        if (!parent->WorldToLocal(inv)) return;
        local = inv.Apply(local);
        z -= parent->position().z;
    }
    SetLocalPosition({local.x, local.y, z});
}

// A product per axis, which cannot express the skew of a rotated node under an unevenly scaled
// parent.
Vector3 RectTransform::lossyScale() const {
    Vector3 s = localScale_;
    if (drivingCanvas()) {
        const Affine2D m = LocalMatrix();
        s = {m.a, m.d, 1};
    }
    if (RectTransform* p = parentRect()) {
        const Vector3 ps = p->lossyScale();
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

double RectTransform::worldRotationZ() const {
    double r = drivingCanvas() ? 0 : localEulerAngles_.z;
    for (RectTransform* p = parentRect(); p; p = p->parentRect()) r += p->drivingCanvas() ? 0 : p->localEulerAngles_.z;
    return r;
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Affine2D m = LocalToWorld();
    return {m.Apply(r.min()), m.Apply({r.x, r.y + r.height}), m.Apply(r.max()), m.Apply({r.x + r.width, r.y})};
}

// Each level turned past edge-on flips the result, so two such levels cancel out, as do x and y
// both at 180 on one node.
bool RectTransform::facesAway() const {
    bool away = false;
    for (const RectTransform* t = this; t; t = t->parentRect()) {
        const double f = std::cos(t->localEulerAngles_.x * Mathf::kDeg2Rad) * std::cos(t->localEulerAngles_.y * Mathf::kDeg2Rad);
        if (f < 0) away = !away;
    }
    return away;
}

void RectTransform::OnEnable() {
    if (RectTransform* p = parentRect()) LayoutRebuilder::MarkLayoutForRebuild(*p);
}

void RectTransform::OnDisable() {
    if (RectTransform* p = parentRect()) LayoutRebuilder::MarkLayoutForRebuild(*p);
}

// Has to run while the old parent is still attached, since the world values are computed through
// it.
void RectTransform::OnBeforeTransformParentChanged() {
    saved_.position = position();
    saved_.scale = lossyScale();
    saved_.rotationZ = worldRotationZ();
    saved_.oldParent = parentRect();
    if (saved_.oldParent && saved_.oldParent->node()->inScene()) LayoutRebuilder::MarkLayoutForRebuild(*saved_.oldParent);
}

void RectTransform::OnTransformParentChanged(bool worldPositionStays) {
    RectTransform* parent = parentRect();
    if (worldPositionStays && parent) {
        const Vector3 ps = parent->lossyScale();
        auto divide = [](double a, double b) { return b == 0 ? a : a / b; };
        // World scale 2 under a parent of scale 4 becomes 0.5. A parent scale of zero cannot be
        // divided out, so the world value is kept.
        localScale_ = {divide(saved_.scale.x, ps.x), divide(saved_.scale.y, ps.y), divide(saved_.scale.z, ps.z)};
        localEulerAngles_.z = saved_.rotationZ - parent->worldRotationZ();
        SetPosition(saved_.position);
    }
    // Clears the raw pointer to the old parent, so it is not held beyond the move.
    saved_ = {};
    if (parent && parent->node()->inScene()) LayoutRebuilder::MarkLayoutForRebuild(*parent);
}

}  // namespace folimo
