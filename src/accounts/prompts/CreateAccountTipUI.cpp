/*
 * Closes the prompt on either answer; yes also opens the sign-up page and then closes the log-in
 * page, so that one does not stay open beneath the other.
 */
#include "accounts/prompts/CreateAccountTipUI.h"

#include "accounts/prompts/PromptSteps.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/PersistentCall.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(CreateAccountTipUI);
FOLIMO_REGISTER_UI_ACTION(CreateAccountTipUI, QuitBtnEvent);
FOLIMO_REGISTER_UI_ACTION(CreateAccountTipUI, YesCreatBtnEvent);

void CreateAccountTipUI::QuitBtnEvent() { CloseUIDestroy(); }

void CreateAccountTipUI::YesCreatBtnEvent() {
    CloseUIDestroy();
    PromptSteps::OpenSignUpPage(this);
    ClassExtent::closeUI(this, UILayoutConstants::LoginAccountNewName, false);
}

}  // namespace folimo
