/*
 * Moves the content rectangle inside the view by drag, inertia, spring or scrollbar. Bounds are
 * measured in the view's space, and CalculateOffset tells how far the content must shift to cover
 * the view again; dragging and LateUpdate both build on it. Drag handlers place the content
 * directly, while LateUpdate animates it when no drag is on and samples the drag's speed when one
 * is. Each LateUpdate with content ends by comparing against the last reported state, which then
 * drives the scrollbars and onValueChanged.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Camera.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(ScrollRect);

namespace {
// Turns a distance past the edge into a smaller visible one that approaches but never reaches the
// view's size. With a view of 100, an overshoot of 100 gives (1 - 1 / 1.55) * 100, about 35. The
// sign is kept.
double RubberDelta(double overStretching, double viewSize) {
    if (viewSize <= 0) return 0;
    const double a = std::abs(overStretching);
    return (1 - 1 / (a * 0.55 / viewSize + 1)) * viewSize * (overStretching < 0 ? -1 : 1);
}

// A critically damped spring toward target, so elastic overshoot settles without bouncing.
double SmoothDamp(double current, double target, double& velocity, double smoothTime, double dt) {
    // The floor keeps omega finite when the smooth time is zero.
    smoothTime = std::max(0.0001, smoothTime);
    const double omega = 2 / smoothTime;
    const double x = omega * dt;
    const double decay = 1 / (1 + x + 0.48 * x * x + 0.235 * x * x * x);
    const double change = current - target;
    const double temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    double result = target + (change + temp) * decay;
    // True when the step reached or passed the target from the side it started on. It then lands
    // exactly there and the velocity becomes zero.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = dt > 0 ? (result - target) / dt : 0;
    }
    return result;
}

// The content's bounds grown to the view's size where it is smaller, about the content's pivot.
Rect PaddedBounds(Rect content, Rect view, Vector2 pivot) {
    Vector2 lo = content.min(), hi = content.max();
    for (int axis = 0; axis < 2; ++axis) {
        // Content 60 high in a view of 100 has an excess of 40. With pivot 1 all of it goes below,
        // so the top edge stays put.
        const double excess = view.size()[axis] - content.size()[axis];
        if (excess > 0) {
            lo[axis] -= excess * pivot[axis];
            hi[axis] += excess * (1 - pivot[axis]);
        }
    }
    return Rect::MinMax(lo, hi);
}
}  // namespace

RectTransform& ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return *v;
    return node()->rectTransform();
}

Rect ScrollRect::ViewBounds() const { return viewRect().rect(); }

// Gives an empty rectangle when there is no content or node, or when the view's transform cannot
// be inverted.
Rect ScrollRect::ContentBounds() const {
    RectTransform* c = content.get();
    if (!c || !node()) return {};
    Affine2D toView;
    if (!viewRect().WorldToLocal(toView)) return {};
    const Affine2D m = toView * c->LocalToWorld();
    const Rect r = c->rect();
    Vector2 lo{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    Vector2 hi{std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    // All four corners are mapped because rotation can make any of them the extreme one.
    for (Vector2 p : {r.min(), Vector2{r.x, r.y + r.height}, r.max(), Vector2{r.x + r.width, r.y}}) {
        const Vector2 q = m.Apply(p);
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    return PaddedBounds(Rect::MinMax(lo, hi), ViewBounds(), c->pivot());
}

// Returns the correction needed after the content has moved by delta, or zero on an axis that is
// disabled or still covered. With content 0 to 300 and view 0 to 100, a delta of 20 opens a gap at
// the low end and gives -20; a delta of -250 leaves the high end at 50 and gives 50.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted || !content.get()) return offset;
    const Rect bounds = ContentBounds();
    const Rect view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        const double lo = bounds.min()[axis] + delta[axis];
        const double hi = bounds.max()[axis] + delta[axis];
        if (lo > view.min()[axis])
            offset[axis] = view.min()[axis] - lo;
        else if (hi < view.max()[axis])
            offset[axis] = view.max()[axis] - hi;
    }
    return offset;
}

double ScrollRect::NormalizedOnAxis(int axis) const {
    if (!content.get()) return 0;
    const Rect bounds = ContentBounds();
    const Rect view = ViewBounds();
    const double hidden = bounds.size()[axis] - view.size()[axis];
    // With nothing hidden there is no range to divide by, so the answer is just one end or the
    // other.
    if (hidden <= 0) return view.min()[axis] > bounds.min()[axis] ? 1 : 0;
    // Content from -50 to 250 in a view from 0 to 100 hides 200, so the position is 50 / 200 =
    // 0.25.
    return (view.min()[axis] - bounds.min()[axis]) / hidden;
}

void ScrollRect::SetNormalizedOnAxis(double value, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    if (movementType == MovementType::Clamped) value = Mathf::Clamp01(value);
    const Rect bounds = ContentBounds();
    const Rect view = ViewBounds();
    const double hidden = bounds.size()[axis] - view.size()[axis];
    // The inverse of NormalizedOnAxis: 0.25 with 200 hidden puts the content's low edge 50 below
    // the view's.
    const double wantedMin = view.min()[axis] - value * hidden;
    Vector2 p = c->anchoredPosition();
    const double shift = wantedMin - bounds.min()[axis];
    // Tiny shifts are ignored, and they leave the velocity alone too.
    if (std::abs(shift) <= 0.01) return;
    p[axis] += shift;
    c->SetAnchoredPosition(p);
    // Otherwise inertia would carry the content away from the place just set.
    velocity_[axis] = 0;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedOnAxis(p.x, 0);
    SetNormalizedOnAxis(p.y, 1);
}

// The common way out for dragging and animation; a disabled axis keeps its current coordinate.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vector2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    c->SetAnchoredPosition(position);
}

// Leaves LateUpdate no speed to coast with.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* c = content.get();
    if (!c || !isActiveAndEnabled()) return;
    if (!Camera::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position, eventData.pressEventCamera,
                                                    pointerStartLocalCursor_))
        return;
    // OnDrag measures from this start position and cursor, so both are stored before dragging_
    // lets it run.
    contentStartPosition_ = c->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* c = content.get();
    if (!dragging_ || !c || !isActiveAndEnabled()) return;
    Vector2 local;
    if (!Camera::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position, eventData.pressEventCamera, local)) return;
    // Working from the start of the drag rather than the last event keeps the edge resistance from
    // compounding.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
    // Bounds reflect where the content is now, so the delta is taken from its current position,
    // not from the start of the drag.
    const Vector2 offset = CalculateOffset(position - c->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Rect view = ViewBounds();
        // The offset has already pulled the content back to the edge; subtracting the damped part
        // lets it stick out again by less than the pointer asked.
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], view.size()[axis]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // Cleared before the event, so listeners already see dragging() as false.
    dragging_ = false;
    onEndDrag.Invoke();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    // Unscaled time keeps scrolling independent of the game's time scale.
    const double dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{}) && dt > 0) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // A spring takes over on an axis that is out of bounds, even with inertia off; the
            // other axis may coast meanwhile.
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                double speed = velocity_[axis];
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                velocity_[axis] = std::abs(speed) < 1 ? 0 : speed;
            } else if (inertia) {
                // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a
                // speed of 1000 is 135 after one second. Below 1 it stops outright.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // prevPosition_ must still hold the last reported position here, so this has to run before
        // ReportChanges overwrites it.
        const Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        // Blending smooths uneven pointer movement: a frame of 0.02 seconds moves the velocity a
        // fifth of the way to the new sample.
        velocity_ = Vector2::Lerp(velocity_, newVelocity, std::min(1.0, dt * 10));
    }
    ReportChanges();
}

void ScrollRect::ReportChanges() {
    RectTransform* c = content.get();
    if (!c) return;
    const Rect bounds = ContentBounds();
    const Rect view = ViewBounds();
    const Vector2 position = c->anchoredPosition();
    if (bounds == prevContentBounds_ && view == prevViewBounds_ && position == prevPosition_) return;
    // Stored before anyone is told, so a move made by a listener counts as a new change at the
    // next check.
    prevContentBounds_ = bounds;
    prevViewBounds_ = view;
    prevPosition_ = position;
    UpdateScrollbars();
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::UpdateScrollbars() {
    const Rect bounds = ContentBounds();
    const Rect view = ViewBounds();
    if (Scrollbar* h = horizontalScrollbar.get()) {
        h->SetSize(bounds.width > 0 ? Mathf::Clamp01(view.width / bounds.width) : 1);
        // Notifying here would call back into SetNormalizedOnAxis, which could move the content to
        // a stepped value and clear its velocity.
        h->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (Scrollbar* v = verticalScrollbar.get()) {
        v->SetSize(bounds.height > 0 ? Mathf::Clamp01(view.height / bounds.height) : 1);
        v->SetValueWithoutNotify(verticalNormalizedPosition());
    }
}

// The listeners capture this, so OnDisable has to remove them. It runs only from OnEnable, so a
// bar assigned later is not heard until the next enable.
void ScrollRect::ListenToScrollbars() {
    if (Scrollbar* h = horizontalScrollbar.get())
        hBarListener_ = h->onValueChanged.AddListener([this](double v) { SetHorizontalNormalizedPosition(v); });
    if (Scrollbar* v = verticalScrollbar.get())
        vBarListener_ = v->onValueChanged.AddListener([this](double value) { SetVerticalNormalizedPosition(value); });
}

void ScrollRect::OnEnable() {
    ListenToScrollbars();
    if (RectTransform* c = content.get()) {
        // Taking the current state as already reported means enabling alone does not raise
        // onValueChanged.
        prevContentBounds_ = ContentBounds();
        prevViewBounds_ = ViewBounds();
        prevPosition_ = c->anchoredPosition();
    }
}

void ScrollRect::OnDisable() {
    if (Scrollbar* h = horizontalScrollbar.get()) h->onValueChanged.RemoveListener(hBarListener_);
    if (Scrollbar* v = verticalScrollbar.get()) v->onValueChanged.RemoveListener(vBarListener_);
    hBarListener_ = vBarListener_ = 0;
    // A drag cut short by disabling must not resume, nor old speed carry on, when the view is
    // enabled again.
    dragging_ = false;
    velocity_ = {};
}

}  // namespace folimo
