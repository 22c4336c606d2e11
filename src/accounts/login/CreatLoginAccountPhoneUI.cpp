/*
 * Drives a page with a phone form and an email form, each able to sign up or log in. InitUI places
 * the shared phone field and fills the forms from the account passed in, if there is one. The four
 * submit handlers meet in Submit, which locks the tapped button, checks the inputs and calls
 * RunAction only when the agreement is ticked; otherwise the action waits in AgreeActionCode until
 * AgreeTipEvent runs it. RunAction hands the inputs to the account or login module, and their
 * outcome comes back as events that close the page or release the buttons.
 */
#include "accounts/login/CreatLoginAccountPhoneUI.h"

#include <functional>
#include <string>

#include "accounts/input/CommonPhoneInputField.h"
#include "accounts/input/InputBgUI.h"
#include "accounts/input/PasswordEye.h"
#include "accounts/input/PhoneCodeItemInfo.h"
#include "accounts/input/RegexUtil.h"
#include "accounts/login/CreatAccountLogic.h"
#include "accounts/prompts/SignUpConsent.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/log/PicBookDebug.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "framework/ui/toast/ToastConstants.h"
#include "framework/widgets/UpdateLabelImputField.h"
#include "net/login/LoginAccountLogic.h"
#include "net/session/UserMgr.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/Button.h"
#include "platform/ui/LoopListView.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(CreatLoginAccountPhoneUI);
// The handlers for the phone field's own controls are not in this list; PlacePhoneField attaches
// those in code.
FOLIMO_REGISTER_UI_ACTION(CreatLoginAccountPhoneUI, BtnClickCreatPhone);
FOLIMO_REGISTER_UI_ACTION(CreatLoginAccountPhoneUI, BtnClickCreatEmail);
FOLIMO_REGISTER_UI_ACTION(CreatLoginAccountPhoneUI, BtnClickLoginPhone);
FOLIMO_REGISTER_UI_ACTION(CreatLoginAccountPhoneUI, BtnClickLoginEmail);
FOLIMO_REGISTER_UI_ACTION(CreatLoginAccountPhoneUI, ToggleClickAgree);
FOLIMO_REGISTER_UI_ACTION(CreatLoginAccountPhoneUI, SelectPassPhone);
FOLIMO_REGISTER_UI_ACTION(CreatLoginAccountPhoneUI, SelectPassEmail);
FOLIMO_REGISTER_UI_ACTION(CreatLoginAccountPhoneUI, BtnClickAlreaadyOne);
FOLIMO_REGISTER_UI_ACTION(CreatLoginAccountPhoneUI, BtnEventOpenResetPass);
FOLIMO_REGISTER_UI_ACTION(CreatLoginAccountPhoneUI, BtnEventCreatUiBack);
FOLIMO_REGISTER_UI_ACTION(CreatLoginAccountPhoneUI, BtnLoginClose);
FOLIMO_REGISTER_UI_ACTION(CreatLoginAccountPhoneUI, OnInputEndEmail);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<CreatLoginAccountPhoneUI>("CreatLoginAccountPhoneUI")
        .Field("phoneFieldRoot", &CreatLoginAccountPhoneUI::phoneFieldRoot)
        .Field("InputFieldPhonePass", &CreatLoginAccountPhoneUI::InputFieldPhonePass)
        .Field("passStarPhone", &CreatLoginAccountPhoneUI::passStarPhone)
        .Field("InputFieldEmail", &CreatLoginAccountPhoneUI::InputFieldEmail)
        .Field("InputFieldEmailPass", &CreatLoginAccountPhoneUI::InputFieldEmailPass)
        .Field("passStarEmail", &CreatLoginAccountPhoneUI::passStarEmail)
        .Field("AgreeToggleEN", &CreatLoginAccountPhoneUI::AgreeToggleEN)
        .Field("AgreeToggleZH", &CreatLoginAccountPhoneUI::AgreeToggleZH)
        .Field("btn_phoneCreatLogin", &CreatLoginAccountPhoneUI::btn_phoneCreatLogin)
        .Field("btn_emailCreatLogin", &CreatLoginAccountPhoneUI::btn_emailCreatLogin)
        .Field("mInputBgUi", &CreatLoginAccountPhoneUI::mInputBgUi);
    return true;
}();

// Counted from the tap, whatever the inputs or the server say; a LoginError can end the lock
// sooner.
constexpr double kLockSeconds = 2;

template <class T>
T* Module() {
    return LogicMgr::Instance().GetLogicObjectByType<T>();
}

// A missing input reads as empty text, which the input checks then reject like a form left blank.
std::string TextOf(const Ref<InputField>& input) { return input ? input->text() : std::string(); }
std::string TextOf(const Ref<UpdateLabelImputField>& input) { return input ? input->text() : std::string(); }

bool IsPhoneAction(int action) {
    return action == CreatLoginAccountPhoneUI::CreatPhone || action == CreatLoginAccountPhoneUI::LoginPhone;
}

// The phone field's own controls call this page's handlers instead of the field's.
void Rebind(Node* field, const std::string& path, std::function<void()> handler) {
    // A control that is absent or has no button is passed over without a log line.
    Node* control = field->Find(path);
    auto* button = control ? control->GetComponent<Button>() : nullptr;
    if (!button) return;
    // The calls set up in the layout go first; otherwise one tap would run the field's handler as
    // well as this page's.
    button->onClick.persistentCalls.clear();
    button->onClick.AddListener(std::move(handler));
}
}  // namespace

void CreatLoginAccountPhoneUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    // Data that is no account record clears openParams, so nothing stays from an earlier opening.
    const auto* account = As<CreatUserInfoNew>(data);
    openParams = account ? std::optional(*account) : std::nullopt;
    PlacePhoneField();
    Init();
}

void CreatLoginAccountPhoneUI::PlacePhoneField() {
    // A second InitUI keeps the field already placed; a new one would lie over it with its own set
    // of listeners.
    if (phoneField_ || !phoneFieldRoot) return;
    const Node* layout = Resources::LoadLayout(CommonPhoneInputField::LayoutPath);
    Node* placed = layout ? Node::Instantiate(*layout, phoneFieldRoot.get()) : nullptr;
    // Each step passes null on, so the single test below covers a missing layout, a failed
    // placement and a missing component.
    phoneField_ = placed ? placed->GetComponent<CommonPhoneInputField>() : nullptr;
    if (!phoneField_) {
        PicBookDebug::LogError("account page: the phone field cannot be placed");
        return;
    }
    // From here on the page's own members refer to parts of the placed field, so the rest of the
    // code can read the number and the dial code without going through phoneField_.
    InputFieldPhone = phoneField_->inputPhone.get();
    codeListView = phoneField_->codeListView;
    CodeText = phoneField_->CodeInputField;
    codeScroll = phoneField_->CodeUIObj;
    Rebind(placed, "CodeBtn", [this] { BtnClickOpenCodeScroll(); });
    Rebind(placed, "CodeUIObj/Title/CloseBtn", [this] { BtnClickCloseCodeScroll(); });
    Rebind(placed, "PhoneBg/ClearBtn", [this] { BenClickClearPhone(); });
    if (InputFieldPhone) InputFieldPhone->onEndEdit.AddListener([this](const std::string&) { OnInpputEndPhone(); });
}

void CreatLoginAccountPhoneUI::Init() {
    creatAccountLogic = Module<CreatAccountLogic>();
    loginAccountLogic = Module<LoginAccountLogic>();
    // Comes before the early return, so buttons still locked from an earlier use are released even
    // when the phone field is missing.
    SetSubmitsInteractable(true);
    if (!phoneField_ || !creatAccountLogic) return;
    const bool emailAccount = openParams && openParams->GetUserType() == AccountUserType::emailUser;
    // An email account, or no account at all, leaves the phone number empty.
    phoneField_->Init(openParams && !emailAccount ? openParams->phone.value_or("") : "");
    // Read only after the field's Init, so that currentPhoneInfo is the row the field starts with.
    // For a given account the dial code decides, and a code that is not in the table selects the
    // first row.
    PhoneCodeItemInfo* row = openParams ? creatAccountLogic->GetCodeInfobyCodeNumber(openParams->countryCode.value_or(""))
                                        : phoneField_->currentPhoneInfo;
    // Selecting writes the dial code into CodeText and marks the row in the picker.
    if (row) phoneField_->ClickItem(*row);
    // Past this line openParams is certain to hold a value, since emailAccount is false without
    // it.
    if (!emailAccount) return;
    if (InputFieldEmail) InputFieldEmail->SetText(openParams->email.value_or(""));
    if (mInputBgUi) mInputBgUi->BtnClickEmailToggle();
}

// Every registration here has its counterpart in UnRegisterEventMessage. An event added to one
// must be added to the other, or the bus would keep a handle to a page that is gone.
void CreatLoginAccountPhoneUI::RegisterEventMessage() {
    UIBase::RegisterEventMessage();
    auto& bus = BrenvikEventManager::Instance();
    bus.RegisterEventMessage(BrenvikEventName::AgreementBtnLoginClick,
                             BrenvikEventHandle::Of<&CreatLoginAccountPhoneUI::AgreeTipEvent>(this));
    bus.RegisterEventMessage(BrenvikEventName::LoginOver, BrenvikEventHandle::Of<&CreatLoginAccountPhoneUI::CloseUI>(this));
    bus.RegisterEventMessage(BrenvikEventName::LoginError,
                             BrenvikEventHandle::Of<&CreatLoginAccountPhoneUI::SetLoginBtnState>(this));
}

// The handles are not kept but built again from the same method and object, so these must stay the
// same as in RegisterEventMessage.
void CreatLoginAccountPhoneUI::UnRegisterEventMessage() {
    UIBase::UnRegisterEventMessage();
    auto& bus = BrenvikEventManager::Instance();
    bus.UnRegisterEventMessage(BrenvikEventName::AgreementBtnLoginClick,
                               BrenvikEventHandle::Of<&CreatLoginAccountPhoneUI::AgreeTipEvent>(this));
    bus.UnRegisterEventMessage(BrenvikEventName::LoginOver,
                               BrenvikEventHandle::Of<&CreatLoginAccountPhoneUI::CloseUI>(this));
    bus.UnRegisterEventMessage(BrenvikEventName::LoginError,
                               BrenvikEventHandle::Of<&CreatLoginAccountPhoneUI::SetLoginBtnState>(this));
}

// The buttons differ only in the action code; the lock, the checks and the consent are shared in
// Submit.
void CreatLoginAccountPhoneUI::BtnClickCreatPhone() { Submit(CreatPhone); }
void CreatLoginAccountPhoneUI::BtnClickCreatEmail() { Submit(CreatEmail); }
void CreatLoginAccountPhoneUI::BtnClickLoginPhone() { Submit(LoginPhone); }
void CreatLoginAccountPhoneUI::BtnClickLoginEmail() { Submit(LoginEmail); }

void CreatLoginAccountPhoneUI::Submit(ActionCode action) {
    // The lock comes first, so a rejected input holds the button for the whole lock too.
    const Ref<Button>& tapped = IsPhoneAction(action) ? btn_phoneCreatLogin : btn_emailCreatLogin;
    // Only the tapped form's button is locked here, whereas the unlock releases both.
    if (tapped) tapped->SetInteractable(false);
    // Not awaited, so the checks go on at once while the timer runs. The token ends the wait with
    // the page, so the timer does not touch the buttons of a closed one.
    UnlockLater(Ct()).Forget();
    // Checked before the consent, so nobody is asked to agree for a form that would be turned down
    // anyway.
    if (!InputsPass(action)) return;
    // Only the EN toggle is read, while ToggleClickAgree hands both toggles to the consent code. A
    // missing toggle counts as not agreed.
    if (AgreeToggleEN && AgreeToggleEN->isOn()) {
        RunAction(action);
        return;
    }
    SignUpConsent::Ask(this);
    // There is one slot, so a later tap replaces the action that is waiting.
    AgreeActionCode = action;
}

bool CreatLoginAccountPhoneUI::InputsPass(ActionCode action) const {
    // The password is looked at only once the email has passed, so a form with two mistakes shows
    // one message at a time.
    if (!IsPhoneAction(action))
        return RegexUtil::VerifyEmail(TextOf(InputFieldEmail), true) && RegexUtil::VerifyPasswor(TextOf(InputFieldEmailPass));
    // VerifyNumber shows nothing by itself, so the toast is raised here: "12345" has 5 units and
    // fails, "123456" passes. The email and password checks bring their own toasts.
    if (!RegexUtil::VerifyNumber(TextOf(InputFieldPhone), 6)) {
        CommonToastTool::ShowCommToastByKey(std::string(ToastConstants::PhoneError));
        return false;
    }
    return RegexUtil::VerifyPasswor(TextOf(InputFieldPhonePass));
}

// The inputs as they are now: after consent they may have changed since the tap.
void CreatLoginAccountPhoneUI::RunAction(int action) {
    // The dial code as the field shows it, read here once for both phone actions; the email
    // actions do not use it.
    const std::string code = CodeText ? CodeText->text() : std::string();
    switch (action) {
        case CreatPhone:
            if (creatAccountLogic) creatAccountLogic->CreatByPhone(TextOf(InputFieldPhone), TextOf(InputFieldPhonePass), code);
            return;
        case CreatEmail:
            if (creatAccountLogic) creatAccountLogic->CreatByEmail(TextOf(InputFieldEmail), TextOf(InputFieldEmailPass));
            return;
        case LoginPhone:
            if (loginAccountLogic) loginAccountLogic->LoginPhone(TextOf(InputFieldPhone), TextOf(InputFieldPhonePass), code);
            return;
        case LoginEmail:
            if (loginAccountLogic) loginAccountLogic->LoginEmail(TextOf(InputFieldEmail), TextOf(InputFieldEmailPass));
            return;
        // None ends up here, so a consent event with no action waiting submits nothing.
        default:
            return;
    }
}

Task<> CreatLoginAccountPhoneUI::UnlockLater(CancellationToken ct) {
    co_await Delay(kLockSeconds, ct);
    SetSubmitsInteractable(true);
}

// Always sets both buttons, so a caller need not know which form was tapped.
void CreatLoginAccountPhoneUI::SetSubmitsInteractable(bool on) {
    if (btn_phoneCreatLogin) btn_phoneCreatLogin->SetInteractable(on);
    if (btn_emailCreatLogin) btn_emailCreatLogin->SetInteractable(on);
}

void CreatLoginAccountPhoneUI::AgreeTipEvent(const EventParamsPtr&) {
    SignUpConsent::Given();
    // The toggles are ticked before the action runs, so a later tap on submit finds the agreement
    // given and does not ask again.
    ToggleClickAgree(true);
    RunAction(AgreeActionCode);
    // Cleared so that a further consent event does not send the same form twice.
    AgreeActionCode = None;
}

void CreatLoginAccountPhoneUI::ToggleClickAgree(bool on) { SignUpConsent::Tick(AgreeToggleEN.get(), AgreeToggleZH.get(), on); }

void CreatLoginAccountPhoneUI::SelectPassPhone() { FlipPassword(_phonePassShow, InputFieldPhonePass, passStarPhone); }
void CreatLoginAccountPhoneUI::SelectPassEmail() { FlipPassword(_emailPassShow, InputFieldEmailPass, passStarEmail); }

// The flag comes by reference because each form keeps its own: showing the password of one form
// leaves the other as it was.
void CreatLoginAccountPhoneUI::FlipPassword(bool& shown, const Ref<UpdateLabelImputField>& input, const Ref<Node>& eye) {
    shown = !shown;
    PasswordEye::Show(shown, input.get(), eye.get());
}

void CreatLoginAccountPhoneUI::BenClickClearPhone() {
    if (phoneField_) phoneField_->BtneventClearPhoneText();
    // Clearing by button takes the focus away from the input, so it is given back and typing can
    // go on.
    if (InputFieldPhone) InputFieldPhone->ActivateInputField();
}

void CreatLoginAccountPhoneUI::BtnClickOpenCodeScroll() {
    if (phoneField_) phoneField_->BtnEventOpenPhoneCodeUI();
}

void CreatLoginAccountPhoneUI::BtnClickCloseCodeScroll() {
    if (phoneField_) phoneField_->CloseCodeUI();
}

// The same call that Init uses for the first selection, so a picked row and a preset one go
// through the same steps.
void CreatLoginAccountPhoneUI::OnClick(PhoneCodeItemInfo& row) {
    if (phoneField_) phoneField_->ClickItem(row);
}

// May be null, both when the field was not placed and when the field has no current row.
PhoneCodeItemInfo* CreatLoginAccountPhoneUI::currentPhoneInfo() const {
    return phoneField_ ? phoneField_->currentPhoneInfo : nullptr;
}

void CreatLoginAccountPhoneUI::BtnClickAlreaadyOne() {
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance())
        analytics->SetAmplitudeEvent(AmplitudeEventName::ClickAlreadyhaveone);
    // The log-in page is opened first because this page is passed as the opener and must still
    // exist at that point.
    ClassExtent::openUI(this, UILayoutConstants::LoginAccountNewPath, UILayoutConstants::LoginAccountNewName);
    CloseUIDestroy();
}

void CreatLoginAccountPhoneUI::BtnEventOpenResetPass() {
    // When the switcher or its email panel is missing this is false, and the phone reset page
    // opens.
    const bool emailShown = mInputBgUi && mInputBgUi->EnailCreatPanel && mInputBgUi->EnailCreatPanel->activeSelf();
    // The log-in page stays beneath, so it is on top again once the reset is done.
    if (emailShown)
        ClassExtent::openUI(this, UILayoutConstants::ResetPasswordEmailUIPath, UILayoutConstants::ResetPasswordEmailUiName);
    else
        ClassExtent::openUI(this, UILayoutConstants::ResetPasswordPhoneUIPath, UILayoutConstants::ResetPasswordPhoneUIName);
}

void CreatLoginAccountPhoneUI::BtnEventCreatUiBack() { Back(); }
void CreatLoginAccountPhoneUI::BtnLoginClose() { Back(); }

// Both ways of leaving end here. The events go out before the close, while the page still exists.
void CreatLoginAccountPhoneUI::Back() {
    auto& bus = BrenvikEventManager::Instance();
    bus.SendEventMessage(BrenvikEventName::OpenGuid);
    bus.SendEventMessage(BrenvikEventName::CloseSignOrCreate);
    CloseUIDestroy();
}

// Editing may have lifted the page above the keyboard.
void CreatLoginAccountPhoneUI::OnInpputEndPhone() { node()->rectTransform().SetLocalPosition({0, 0, 0}); }
void CreatLoginAccountPhoneUI::OnInputEndEmail() { node()->rectTransform().SetLocalPosition({0, 0, 0}); }

void CreatLoginAccountPhoneUI::CloseUI(const EventParamsPtr&) {
    // LoginOver also arrives for other login types; the page stays open for those.
    if (UserMgr::Instance().UserLoginType == LoginType::parent) CloseUIDestroy();
}

// A failed login gives the buttons back at once, without waiting for the rest of the lock, so the
// user can correct the input and try again.
void CreatLoginAccountPhoneUI::SetLoginBtnState(const EventParamsPtr&) { SetSubmitsInteractable(true); }

}  // namespace folimo
