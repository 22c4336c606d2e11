/*
 * Registers WebViewMaskPanel as a component; its behaviour comes from UIBase.
 */
#include "accounts/web/WebViewMaskPanel.h"

#include "platform/runtime/ComponentRegistry.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(WebViewMaskPanel);

}  // namespace folimo
