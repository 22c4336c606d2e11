/*
 * Declares a slider that stores its value in the units of its range; the normalised form is
 * computed from it on demand, and the setters all end in Set.
 */
#pragma once

#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/SlideDirection.h"
#include "platform/ui/UiEvent.h"

namespace folimo {

class RectTransform;

// A value between min and max set by pressing or dragging along the control.
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler, public IInitializePotentialDragHandler {
public:
    using Direction = SlideDirection;

    Slider() = default;
    Slider(const Slider&) = default;

    // Both parts are optional; a missing one is skipped when drawing.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    // May exceed maxValue, in which case the value falls as the normalised position rises.
    double minValue = 0;
    double maxValue = 1;
    bool wholeNumbers = false;
    UiEvent<double> onValueChanged;

    double value() const { return value_; }
    void SetValue(double v) { Set(v, true); }
    // Still clamps, rounds and redraws; only the event is left out.
    void SetValueWithoutNotify(double v) { Set(v, false); }
    double normalizedValue() const;
    void SetNormalizedValue(double v);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

private:
    int axis() const { return SlideAxis(direction); }
    bool reversed() const { return SlideReversed(direction); }
    void Set(double v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(PointerEventData& eventData);

    // Starts at 0 whatever the range, and is clamped when Set runs.
    double value_ = 0;
};

}  // namespace folimo
