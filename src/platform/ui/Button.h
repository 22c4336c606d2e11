/*
 * A selectable control that takes pointer clicks and passes them on to the listeners of its
 * onClick event.
 */
#pragma once

#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace folimo {

class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button&) = default;

    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace folimo
