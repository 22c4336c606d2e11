#pragma once

#include "platform/runtime/Component.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Geometry.h"

namespace folimo {

// Grows by a fifth while pressed; back to its size on release or when the finger leaves it.
class ResizeButton : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
public:
    static constexpr double kPressScale = 1.2;

    Vector3 lastScale = Vector3::one();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData&) override {}
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    void Awake() override;
};

}  // namespace folimo
