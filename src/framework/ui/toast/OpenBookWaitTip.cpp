#include "framework/ui/toast/OpenBookWaitTip.h"

#include "framework/ui/toast/CommonToastTool.h"
#include "platform/runtime/ComponentRegistry.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(OpenBookWaitTip);

void OpenBookWaitTip::OnClose() {
    UIBase::OnClose();
    // However it was closed, the next request to open it must open it again.
    CommonToastTool::StartReadWaitAnimIsOpen() = false;
}

}  // namespace folimo
