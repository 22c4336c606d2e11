#include "accounts/prompts/ExistsAccountTipUI.h"

#include "accounts/prompts/PromptSteps.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/PersistentCall.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(ExistsAccountTipUI);
FOLIMO_REGISTER_UI_ACTION(ExistsAccountTipUI, YesBtnClickEvent);
FOLIMO_REGISTER_UI_ACTION(ExistsAccountTipUI, Close);

void ExistsAccountTipUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    const auto* info = As<CreatUserInfoNew>(data);
    accountInfo = info ? std::optional(*info) : std::nullopt;
}

void ExistsAccountTipUI::YesBtnClickEvent() {
    PromptSteps::OpenLogInPage(this, accountInfo ? MakeBox(*accountInfo) : nullptr);
    CloseUIDestroy();
    ClassExtent::closeUI(this, UILayoutConstants::CreatAccountNewName, false);
}

// The sign-up page under the prompt still holds what was typed; opening a fresh one over
// it would leave two.
void ExistsAccountTipUI::Close() { CloseUIDestroy(); }

}  // namespace folimo
