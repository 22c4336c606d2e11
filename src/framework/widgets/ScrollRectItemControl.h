#pragma once

#include "platform/runtime/Component.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Ref.h"
#include "platform/ui/UiEvent.h"

namespace folimo {

class ScrollRect;

enum class ConnectPosType { Left = 0, Mid = 1, Right = 2 };

// Beside an inner horizontal scroll view: a drag that starts towards an end the inner view
// already reached goes to the outer view instead, for the rest of that drag.
class ScrollRectItemControl : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    ScrollRectItemControl() = default;
    ScrollRectItemControl(const ScrollRectItemControl& other) : Component(other), ParentScrollRect(other.ParentScrollRect) {}
    ~ScrollRectItemControl() override;

    Ref<ScrollRect> ScrollControl;     // this node's own
    Ref<ScrollRect> ParentScrollRect;  // the outer view
    ConnectPosType PosType = ConnectPosType::Left;
    Vector2 StartPos;
    bool IsCheckCanMove = true;
    bool NeedMoveParent = false;

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void PositionChanged(Vector2 normalized);
    void StopListening();

    ListenerId listener_ = 0;
};

}  // namespace folimo
