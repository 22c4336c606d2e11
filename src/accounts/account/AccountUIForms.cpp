// The account tab's forms: the guest's sign-up with its consent, the password eyes and
// the free-class phone form.
#include "accounts/account/AccountUI.h"

#include "accounts/input/PasswordEye.h"
#include "accounts/input/RegexUtil.h"
#include "accounts/login/CreatAccountLogic.h"
#include "accounts/prompts/SignUpConsent.h"
#include "framework/core/LogicMgr.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "framework/ui/toast/ToastConstants.h"
#include "framework/widgets/UpdateLabelImputField.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "platform/runtime/Node.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

namespace {
// Recorded as RegisterSource by RunAction for both sign-up ways, phone and email alike.
constexpr std::string_view kRegisterSource = "Account";
constexpr std::string_view kLeadRegistered = "Aaccount page_register";
constexpr std::string_view kLeadGuest = "Account page_visitor";

// An unset reference reads as empty text, here and in the two overloads below, so a form without
// that widget meets the same checks as one left blank.
std::string TextOf(const Ref<InputField>& input) { return input ? input->text() : std::string(); }
std::string TextOf(const Ref<UpdateLabelImputField>& input) { return input ? input->text() : std::string(); }
std::string TextOf(const Ref<Text>& text) { return text ? text->text() : std::string(); }

// Shows the phone error toast itself when the number fails, so a caller only has to return on
// false.
bool PhoneLooksRight(const std::string& number) {
    if (RegexUtil::VerifyNumber(number, 6)) return true;
    CommonToastTool::ShowCommToastByKey(std::string(ToastConstants::PhoneError));
    return false;
}
}  // namespace

void AccountUI::BtnClickCreatPhone() {
    // The phone number is checked first and a failure ends the test there: the password is not
    // looked at until the number passes.
    if (!PhoneLooksRight(TextOf(InputFieldPhone)) || !RegexUtil::VerifyPasswor(TextOf(InputFieldPhonePass))) return;
    Submit(CreatPhone);
}

void AccountUI::BtnClickCreatEmail() {
    if (!RegexUtil::VerifyEmail(TextOf(InputFieldEmail), true) || !RegexUtil::VerifyPasswor(TextOf(InputFieldEmailPass)))
        return;
    Submit(CreatEmail);
}

// With AgreeToggleEN on, the sign-up runs at once. Otherwise, also when that toggle is unset,
// consent is asked for and the action waits in AgreeActionCode until AgreeTipEvent runs it. Only
// the action is kept, not the typed values.
void AccountUI::Submit(AgreeAction action) {
    if (AgreeToggleEN && AgreeToggleEN->isOn()) {
        RunAction(action);
        return;
    }
    SignUpConsent::Ask(this);
    AgreeActionCode = action;
}

// The inputs as they are now: after consent they may have changed since the tap.
void AccountUI::RunAction(int action) {
    // None is turned away here too, so consent given while no sign-up is waiting creates no
    // account.
    if (!logicCreat || (action != CreatPhone && action != CreatEmail)) return;
    // Set ahead of the create calls, as neither takes the source as an argument.
    logicCreat->RegisterSource = kRegisterSource;
    if (action == CreatPhone)
        logicCreat->CreatByPhone(TextOf(InputFieldPhone), TextOf(InputFieldPhonePass), TextOf(CodeText));
    else
        logicCreat->CreatByEmail(TextOf(InputFieldEmail), TextOf(InputFieldEmailPass));
}

void AccountUI::AgreeTipEvent(const EventParamsPtr&) {
    SignUpConsent::Given();
    ToggleClickAgree(true);
    RunAction(AgreeActionCode);
    // Reset once it has run, so that a later consent event does not submit the same form again.
    AgreeActionCode = None;
}

void AccountUI::ToggleClickAgree(bool on) { SignUpConsent::Tick(AgreeToggleEN.get(), AgreeToggleZH.get(), on); }

void AccountUI::BenClickClearPhone() {
    if (InputFieldPhone) InputFieldPhone->SetText("");
}

void AccountUI::SelectPassPhone() {
    // Flipped first, so Show gets the new state. The phone and email forms each have their own
    // flag: showing one password leaves the other as it was.
    phonePassShow = !phonePassShow;
    PasswordEye::Show(phonePassShow, InputFieldPhonePass.get(), passStarPhone.get());
}

void AccountUI::SelectPassEmail() {
    emailPassShow = !emailPassShow;
    PasswordEye::Show(emailPassShow, InputFieldEmailPass.get(), passStarEmail.get());
}

// An account user's number and code come from userPhoneNumber and userPhoneCode, anyone else's
// from PhoneNumber and phoneCode. The login state is read once, so the number, the analytics lead
// and the code belong to the same form.
void AccountUI::GetRewardBtn() {
    const bool registered = UserMgr::Instance().IsAccountUser();
    const std::string number = TextOf(registered ? userPhoneNumber : PhoneNumber);
    if (!PhoneLooksRight(number)) return;
    // A lead is counted only for a number that passed the check. Without an analytics instance the
    // number is still sent.
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance())
        analytics->ClassLeads(registered ? kLeadRegistered : kLeadGuest);
    NetWorkMgr::Instance().SendPhoneNumberToZoho(number, TextOf(registered ? userPhoneCode : phoneCode));
}

}  // namespace folimo
