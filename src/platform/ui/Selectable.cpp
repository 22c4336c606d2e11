/*
 * Combines the control's own flag with the canvas groups' permission for its node.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace folimo {

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(node()); }

}  // namespace folimo
