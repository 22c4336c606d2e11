#pragma once

#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Ref.h"
#include "platform/ui/UiEvent.h"

namespace folimo {

class RectTransform;
class Scrollbar;

// A view that scrolls its content by dragging, with inertia. Positions are normalised:
// 0 is the left (bottom) end of the content, 1 the right (top) end.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect() = default;
    ScrollRect(const ScrollRect&) = default;

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null: this node's own rectangle
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    double elasticity = 0.1;
    bool inertia = true;
    double decelerationRate = 0.135;  // of the velocity left after one second
    UiEvent<Vector2> onValueChanged;
    UiEvent<> onEndDrag;  // a drag of the content has ended

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 p);
    double horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
    double verticalNormalizedPosition() const { return NormalizedOnAxis(1); }
    void SetHorizontalNormalizedPosition(double v) { SetNormalizedOnAxis(v, 0); }
    void SetVerticalNormalizedPosition(double v) { SetNormalizedOnAxis(v, 1); }

    // Public so that an outer view can take over a drag that an inner one started.
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    RectTransform& viewRect() const;
    // The content's and the view's rectangles in the view's own space.
    Rect ContentBounds() const;
    Rect ViewBounds() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    double NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(double value, int axis);
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void UpdateScrollbars();
    // Scrollbars and onValueChanged follow when the content or the view moved since last time.
    void ReportChanges();
    void ListenToScrollbars();

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocalCursor_;
    Vector2 contentStartPosition_;
    Vector2 prevPosition_;
    Rect prevContentBounds_;
    Rect prevViewBounds_;
    ListenerId hBarListener_ = 0, vBarListener_ = 0;
};

}  // namespace folimo
