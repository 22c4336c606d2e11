/*
 * Follows its own scroll view's change events to know which end the content rests at, and decides
 * once per drag who moves. If the first sideways movement pulls past an end already reached, the
 * inner view's drag is ended and the outer one's begun, and later drag events are passed to the
 * outer view. Otherwise nothing is forwarded while the finger moves.
 */
#include "framework/widgets/ScrollRectItemControl.h"

#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/ScrollRect.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(ScrollRectItemControl);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<ScrollRectItemControl>("ScrollRectItemControl").Field("ParentScrollRect", &ScrollRectItemControl::ParentScrollRect);
    return true;
}();
}  // namespace

ScrollRectItemControl::~ScrollRectItemControl() { StopListening(); }

void ScrollRectItemControl::Start() {
    ScrollControl = node()->GetComponent<ScrollRect>();
    if (ScrollRect* own = ScrollControl.get()) {
        listener_ = own->onValueChanged.AddListener([this](Vector2 p) { PositionChanged(p); });
        // Sets the starting end, as no change event has come yet.
        PositionChanged(own->normalizedPosition());
    }
}

void ScrollRectItemControl::OnDestroy() { StopListening(); }

void ScrollRectItemControl::StopListening() {
    if (ScrollRect* own = ScrollControl.get(); own && listener_) own->onValueChanged.RemoveListener(listener_);
    // 0 stands for no listener, so the destructor's call after OnDestroy removes nothing.
    listener_ = 0;
}

void ScrollRectItemControl::PositionChanged(Vector2 normalized) {
    // Overshoot counts as the end: -0.1 is Left, 1.05 is Right.
    if (normalized.x > 0 && normalized.x < 1)
        PosType = ConnectPosType::Mid;
    else
        PosType = normalized.x <= 0 ? ConnectPosType::Left : ConnectPosType::Right;
}

void ScrollRectItemControl::OnBeginDrag(PointerEventData& eventData) {
    NeedMoveParent = false;
    IsCheckCanMove = true;
    StartPos = eventData.position;
}

void ScrollRectItemControl::OnDrag(PointerEventData& eventData) {
    // Start minus now, so it is negative when the finger went right: from x 200 to 230 gives -30.
    const double dx = StartPos.x - eventData.position.x;
    if (NeedMoveParent)
        if (ScrollRect* outer = ParentScrollRect.get()) outer->OnDrag(eventData);
    // A purely vertical movement leaves the decision open for the next event.
    if (!IsCheckCanMove || dx == 0) return;
    const bool fingerRight = dx < 0;
    if ((PosType == ConnectPosType::Left && fingerRight) || (PosType == ConnectPosType::Right && !fingerRight)) {
        NeedMoveParent = true;
        if (ScrollRect* own = ScrollControl.get()) own->OnEndDrag(eventData);
        if (ScrollRect* outer = ParentScrollRect.get()) outer->OnBeginDrag(eventData);
    }
    IsCheckCanMove = false;
}

void ScrollRectItemControl::OnEndDrag(PointerEventData& eventData) {
    NeedMoveParent = false;
    if (ScrollRect* outer = ParentScrollRect.get()) outer->OnEndDrag(eventData);
}

}  // namespace folimo
