/*
 * Passes the typed address to ResetPasslogic, which checks it and, if it is valid, locks the send
 * button through the page reference before sending.
 */
#include "accounts/reset/ResetPassEmailUI.h"

#include "accounts/reset/ResetPasslogic.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/Text.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(ResetPassEmailUI);
FOLIMO_REGISTER_UI_ACTION(ResetPassEmailUI, SendCodeEmail);
FOLIMO_REGISTER_UI_ACTION(ResetPassEmailUI, BtnEventNext);
FOLIMO_REGISTER_UI_ACTION(ResetPassEmailUI, CloseUIDestroy);

namespace {
// SendBtn, TimerText and limittime are declared in the base class but listed here, since the
// schema is built for the concrete page.
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<ResetPassEmailUI>("ResetPassEmailUI")
        .Field("InputFieldEmail", &ResetPassEmailUI::InputFieldEmail)
        .Field("InputFieldCode", &ResetPassEmailUI::InputFieldCode)
        .Field("SendBtn", &ResetPassEmailUI::SendBtn)
        .Field("btnText", &ResetPassEmailUI::btnText)
        .Field("TimerText", &ResetPassEmailUI::TimerText)
        .Field("limittime", &ResetPassEmailUI::limittime);
    return true;
}();
}  // namespace

void ResetPassEmailUI::SendCodeEmail() {
    ResetPasslogic* logic = ResetLogic();
    // Without the logic or the input nothing is sent, and the send button stays as it is.
    if (!logic || !InputFieldEmail) return;
    logic->SendCodeByEmail(InputFieldEmail->text(), *this);
}

}  // namespace folimo
