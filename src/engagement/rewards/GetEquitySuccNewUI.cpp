/*
 * CloseUI, registered as a UI action for layouts to call, lets the home prompts continue and then
 * closes the panel.
 */
#include "engagement/rewards/GetEquitySuccNewUI.h"

#include "engagement/rewards/HomePromptsContinue.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/PersistentCall.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(GetEquitySuccNewUI);
FOLIMO_REGISTER_UI_ACTION(GetEquitySuccNewUI, CloseUI);

void GetEquitySuccNewUI::CloseUI() {
    ContinueHomePrompts();
    CloseUIDestroy();
}

}  // namespace folimo
