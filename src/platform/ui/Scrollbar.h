/*
 * Declares a draggable bar whose public setters share one private Set and differ only in whether
 * listeners hear of the change.
 */
#pragma once

#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/SlideDirection.h"
#include "platform/ui/UiEvent.h"

namespace folimo {

class RectTransform;

// A handle sliding along a track: value 0..1 for where, size 0..1 for how much is seen.
class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler {
public:
    using Direction = SlideDirection;

    Scrollbar() = default;
    Scrollbar(const Scrollbar&) = default;

    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    // Snapping starts at 2 steps; 0 and 1 leave the value continuous.
    int numberOfSteps = 0;
    UiEvent<double> onValueChanged;

    double value() const;
    void SetValue(double v) { Set(v, true); }
    // For owners that mirror their own state into the bar and must not be called back.
    void SetValueWithoutNotify(double v) { Set(v, false); }
    double size() const { return size_; }
    void SetSize(double s);

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    int axis() const { return SlideAxis(direction); }
    bool reversed() const { return SlideReversed(direction); }
    void Set(double v, bool notify);
    void UpdateVisuals();

    // The clamped value before snapping; value() applies the steps.
    double value_ = 0;
    double size_ = 0.2;
    // From the handle's centre to the grip point, in the handle's own space.
    Vector2 dragOffset_;
};

}  // namespace folimo
