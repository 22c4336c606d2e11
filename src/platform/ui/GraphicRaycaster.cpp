/*
 * Enters GraphicRaycaster in the component registry; it needs no further code.
 */
#include "platform/ui/GraphicRaycaster.h"

#include "platform/runtime/ComponentRegistry.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(GraphicRaycaster);

}  // namespace folimo
