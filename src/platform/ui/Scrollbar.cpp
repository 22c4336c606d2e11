/*
 * Maps a value and a size to the handle's anchors, and a drag along the track back to a value.
 * Every value change goes through Set, which clamps, redraws and optionally notifies. OnBeginDrag
 * records where the handle was gripped and OnDrag uses it.
 */
#include "platform/ui/Scrollbar.h"

#include <cmath>

#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Camera.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(Scrollbar);

double Scrollbar::value() const {
    // Snaps on reading only; value_ stays unrounded. With 5 steps, 0.3 becomes round(1.2) / 4 =
    // 0.25.
    if (numberOfSteps > 1) return std::round(value_ * (numberOfSteps - 1)) / (numberOfSteps - 1);
    return value_;
}

void Scrollbar::Set(double v, bool notify) {
    const double before = value();
    value_ = Mathf::Clamp01(v);
    UpdateVisuals();
    // Compares snapped values, so movement within one step raises no event.
    if (notify && value() != before) onValueChanged.Invoke(value());
}

void Scrollbar::SetSize(double s) {
    size_ = Mathf::Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.get();
    if (!handle) return;
    const int a = axis();
    const double movement = value() * (1 - size_);
    Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
    // Value 0.25 and size 0.2 give a movement of 0.2, so the handle spans 0.2 to 0.4, or 0.6 to
    // 0.8 when reversed.
    lo[a] = reversed() ? 1 - movement - size_ : movement;
    hi[a] = lo[a] + size_;
    handle->SetAnchorMin(lo);
    handle->SetAnchorMax(hi);
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* handle = handleRect.get();
    dragOffset_ = {};
    if (!handle || !IsInteractable()) return;
    Vector2 local;
    // Keeping the grip point stops the handle from jumping to centre itself under the pointer.
    if (Camera::ScreenPointToLocalPointInRectangle(*handle, eventData.position, eventData.pressEventCamera, local) &&
        handle->rect().Contains(local))
        dragOffset_ = local - handle->rect().center();
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    RectTransform* handle = handleRect.get();
    RectTransform* track = handle ? handle->parentRect() : nullptr;
    if (!track || !IsInteractable()) return;
    Vector2 local;
    if (!Camera::ScreenPointToLocalPointInRectangle(*track, eventData.position, eventData.pressEventCamera, local)) return;
    const int a = axis();
    const Rect r = track->rect();
    const double handleLength = r.size()[a] * size_;
    const double free = r.size()[a] - handleLength;
    // A handle that fills the track has nowhere to go, and this avoids dividing by zero.
    if (free <= 0) return;
    const double corner = local[a] - dragOffset_[a] - handleLength / 2 - r.min()[a];
    const double v = Mathf::Clamp01(corner / free);
    Set(reversed() ? 1 - v : v, true);
}

}  // namespace folimo
