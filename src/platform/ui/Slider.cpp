/*
 * Converts pointer positions along the slider into a value, and the value into anchors for the
 * fill and handle. Pressing and dragging share UpdateDrag, which works in normalised terms; Set
 * then clamps, rounds, stores, redraws and notifies, in that order.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Camera.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(Slider);

double Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (maxValue == minValue) return 0;
    return Mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(double v) { SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(v)); }

void Slider::Set(double v, bool notify) {
    // std::clamp needs ordered bounds, and sorting them allows a minValue above maxValue.
    const double lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    // An unchanged value neither redraws nor notifies.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const double n = reversed() ? 1 - normalizedValue() : normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
        // At a normalised 0.3, a reversed slider has n = 0.7 and fills from 0.7 to 1; otherwise it
        // fills from 0 to 0.3.
        lo[a] = reversed() ? n : 0;
        hi[a] = reversed() ? 1 : n;
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
        // Equal anchors pin the handle to a point, leaving its length to its own size.
        lo[a] = hi[a] = n;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

void Slider::UpdateDrag(PointerEventData& eventData) {
    RectTransform* handle = handleRect.get();
    // Measures along the handle's parent, else the fill's parent, else the slider's own rectangle.
    RectTransform* area = handle && handle->parentRect() ? handle->parentRect() : fillRect.get() ? fillRect->parentRect() : nullptr;
    if (!area) area = &node()->rectTransform();
    Vector2 local;
    if (!Camera::ScreenPointToLocalPointInRectangle(*area, eventData.position, eventData.pressEventCamera, local)) return;
    const Rect r = area->rect();
    const int a = axis();
    // A collapsed area has no length to divide by.
    if (r.size()[a] <= 0) return;
    const double t = Mathf::Clamp01((local[a] - r.min()[a]) / r.size()[a]);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

// Without the threshold, small movements count as dragging at once.
void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

}  // namespace folimo
