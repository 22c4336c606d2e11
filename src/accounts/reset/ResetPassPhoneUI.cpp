/*
 * Builds the phone version of the code page around a shared phone field that is loaded and placed
 * at run time. InitUI has to run first, since it sets phoneField; the number, the dial code and
 * the picker are all reached through it. Sending hands the number and the dial code as shown to
 * ResetPasslogic, which locks the send button through the page reference once the number passes
 * its check.
 */
#include "accounts/reset/ResetPassPhoneUI.h"

#include "accounts/input/CommonPhoneInputField.h"
#include "accounts/input/PhoneCodeItemInfo.h"
#include "accounts/reset/ResetPasslogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/log/PicBookDebug.h"
#include "framework/widgets/UpdateLabelImputField.h"
#include "net/login/LoginAccountLogic.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/Text.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(ResetPassPhoneUI);
FOLIMO_REGISTER_UI_ACTION(ResetPassPhoneUI, SendCodePhone);
FOLIMO_REGISTER_UI_ACTION(ResetPassPhoneUI, BtnEventNext);
FOLIMO_REGISTER_UI_ACTION(ResetPassPhoneUI, BtnEventOpenPhoneCodeUI);
FOLIMO_REGISTER_UI_ACTION(ResetPassPhoneUI, ClosePhonecodeUI);
FOLIMO_REGISTER_UI_ACTION(ResetPassPhoneUI, ClearPhoneInput);
FOLIMO_REGISTER_UI_ACTION(ResetPassPhoneUI, CloseUIDestroy);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<ResetPassPhoneUI>("ResetPassPhoneUI")
        .Field("phoneFieldRoot", &ResetPassPhoneUI::phoneFieldRoot)
        .Field("codeInputField", &ResetPassPhoneUI::codeInputField)
        .Field("SendBtn", &ResetPassPhoneUI::SendBtn)
        .Field("BtnText", &ResetPassPhoneUI::BtnText)
        .Field("TimerText", &ResetPassPhoneUI::TimerText)
        .Field("limittime", &ResetPassPhoneUI::limittime);
    return true;
}();
}  // namespace

void ResetPassPhoneUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    // Placed once: a further InitUI keeps the copy it has and just initialises it again. A failed
    // step, from a missing root to a layout without the component, leaves phoneField null and ends
    // in the error below.
    if (!phoneField && phoneFieldRoot)
        if (const Node* layout = Resources::LoadLayout(CommonPhoneInputField::LayoutPath))
            if (Node* placed = Node::Instantiate(*layout, phoneFieldRoot.get()))
                phoneField = placed->GetComponent<CommonPhoneInputField>();
    if (!phoneField) {
        PicBookDebug::LogError("password reset: the phone field is missing");
        return;
    }
    const auto* login = LogicMgr::Instance().GetLogicObjectByType<LoginAccountLogic>();
    // The field starts with the number held by the log-in logic, or empty without that logic.
    phoneField->Init(login ? login->InputPhone : "");
    if (phoneField->currentPhoneInfo && CodeText()) CodeText()->SetText(phoneField->currentPhoneInfo->dial_code);
}

// Null both when the field was not placed and when it has no input, so callers need to test one
// pointer only.
UpdateLabelImputField* ResetPassPhoneUI::PhoneInput() const { return phoneField ? phoneField->inputPhone.get() : nullptr; }

Text* ResetPassPhoneUI::CodeText() const { return phoneField ? phoneField->CodeInputField.get() : nullptr; }

void ResetPassPhoneUI::SendCodePhone() {
    ResetPasslogic* logic = ResetLogic();
    if (!logic || !PhoneInput() || !CodeText()) return;
    logic->SendCodeByPhone(PhoneInput()->text(), CodeText()->text(), *this);
}

void ResetPassPhoneUI::BtnEventOpenPhoneCodeUI() {
    if (phoneField) phoneField->BtnEventOpenPhoneCodeUI();
}

void ResetPassPhoneUI::ClosePhonecodeUI() {
    if (phoneField) phoneField->CloseCodeUI();
}

void ResetPassPhoneUI::ClearPhoneInput() {
    if (!phoneField) return;
    phoneField->BtneventClearPhoneText();
    // The input is activated after the clearing, so typing can go on without another tap.
    if (PhoneInput()) PhoneInput()->ActivateInputField();
}

}  // namespace folimo
