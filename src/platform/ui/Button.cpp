/*
 * Turns a pointer click into onClick, unless the button is inactive or not interactable.
 */
#include "platform/ui/Button.h"

#include "platform/runtime/ComponentRegistry.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(Button);

void Button::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace folimo
