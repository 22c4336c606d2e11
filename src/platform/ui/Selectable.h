#pragma once

#include "platform/runtime/Component.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Graphic;

// Base of the controls: interactable unless it or a canvas group above it says otherwise.
class Selectable : public Component {
public:
    Selectable() = default;
    Selectable(const Selectable&) = default;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // The graphic that shows its state; the renderer dims it when not interactable.
    Ref<Graphic> targetGraphic;

    bool IsInteractable() const;

private:
    bool interactable_ = true;
};

}  // namespace folimo
