#pragma once

#include <array>

#include "platform/runtime/Component.h"
#include "platform/ui/Geometry.h"

namespace folimo {

class Canvas;

// Placement of a node inside its parent's rectangle. Every node has one; the scene
// root's rectangle is the screen. Positions are in the parent's space, y up.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localEulerAngles_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
    void SetSizeDelta(Vector2 v);
    void SetLocalScale(Vector3 v) { localScale_ = v; }
    void SetLocalEulerAngles(Vector3 v) { localEulerAngles_ = v; }

    // Edges relative to the anchors, as stretched layouts give them.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The rectangle in its own space: the pivot is at the origin.
    Rect rect() const;
    void SetSizeWithCurrentAnchors(Axis axis, double size);

    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 p);
    // World space: screen pixels under an overlay canvas, the camera's plane under a camera canvas.
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Vector3 lossyScale() const;
    double worldRotationZ() const;

    Affine2D LocalMatrix() const;
    // The same for a node that is not a canvas, inside a parent rectangle already known, so a
    // walk down the tree places each node once.
    Rect RectIn(const Rect& parent) const;
    Affine2D LocalMatrixIn(const Rect& parent) const;
    Affine2D LocalToWorld() const;
    // False when the rectangle has a zero scale somewhere above it.
    bool WorldToLocal(Affine2D& out) const;
    // Lower-left, upper-left, upper-right, lower-right, in world space.
    std::array<Vector2, 4> GetWorldCorners() const;
    // Turned around about x or y so that its back faces the viewer.
    bool facesAway() const;

    RectTransform* parentRect() const;
    // Takes another's anchors, pivot, position, size, scale and rotation (Instantiate).
    void CopyPlacementFrom(const RectTransform& other);

    // A root canvas places its own rectangle over the screen (or the camera's view).
    const Canvas* drivingCanvas() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnBeforeTransformParentChanged() override;
    void OnTransformParentChanged(bool worldPositionStays) override;

private:
    Rect ParentRect() const;
    void SizeChanged();

    Vector2 anchorMin_{0.5, 0.5};
    Vector2 anchorMax_{0.5, 0.5};
    Vector2 pivot_{0.5, 0.5};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    double localZ_ = 0;
    Vector3 localScale_ = Vector3::one();
    Vector3 localEulerAngles_{};

    // What the world placement was just before a re-parenting.
    struct Saved {
        Vector3 position;
        Vector3 scale;
        double rotationZ = 0;
        RectTransform* oldParent = nullptr;
    } saved_;
};

}  // namespace folimo
