/*
 * Switches the account tab between its guest and account views and answers its buttons and events.
 * Activation registers the handlers and then refreshes the whole tab; later events refresh all of
 * it or just the parts they concern. UserMgr decides which view is shown, StudentLogic supplies
 * the selected child, and the class card is loaded by a task that nobody waits for. Hiding the tab
 * removes the handlers and cancels such work, so the two registration methods must stay in step.
 */
#include "accounts/account/AccountUI.h"

#include <memory>

#include "accounts/input/PhoneCodeItemInfo.h"
#include "accounts/login/CreatAccountLogic.h"
#include "accounts/profile/StudentLogic.h"
#include "accounts/profile/ui/AccountData.h"
#include "accounts/prompts/CreateAgrTextCotroll.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "framework/event/FeatureEventParams.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/localization/LocalizationText.h"
#include "framework/storage/LocalDataMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/widgets/UpdateLabelImputField.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/login/LoginAccountLogic.h"
#include "net/session/UserMgr.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(AccountUI);
FOLIMO_REGISTER_UI_ACTION(AccountUI, AmendOnClick);
FOLIMO_REGISTER_UI_ACTION(AccountUI, OpenSelStudentUI);
FOLIMO_REGISTER_UI_ACTION(AccountUI, ShowTips);
FOLIMO_REGISTER_UI_ACTION(AccountUI, HidTips);
FOLIMO_REGISTER_UI_ACTION(AccountUI, BtnClickCreatPhone);
FOLIMO_REGISTER_UI_ACTION(AccountUI, BtnClickCreatEmail);
FOLIMO_REGISTER_UI_ACTION(AccountUI, ToggleClickAgree);
FOLIMO_REGISTER_UI_ACTION(AccountUI, BenClickClearPhone);
FOLIMO_REGISTER_UI_ACTION(AccountUI, SelectPassPhone);
FOLIMO_REGISTER_UI_ACTION(AccountUI, SelectPassEmail);
FOLIMO_REGISTER_UI_ACTION(AccountUI, BtnClickOpenCodeScroll);
FOLIMO_REGISTER_UI_ACTION(AccountUI, LoginBtnClick);
FOLIMO_REGISTER_UI_ACTION(AccountUI, CreateBtnClick);
FOLIMO_REGISTER_UI_ACTION(AccountUI, BtnEventOpenResetPass);
FOLIMO_REGISTER_UI_ACTION(AccountUI, ChangePweOnClick);
FOLIMO_REGISTER_UI_ACTION(AccountUI, ChangePweOnClickPhone);
FOLIMO_REGISTER_UI_ACTION(AccountUI, GetRewardBtn);
FOLIMO_REGISTER_UI_ACTION(AccountUI, LogoutBtnClick);
FOLIMO_REGISTER_UI_ACTION(AccountUI, LogoutNoBtn);
FOLIMO_REGISTER_UI_ACTION(AccountUI, LogoutYesBtn);
FOLIMO_REGISTER_UI_ACTION(AccountUI, DeleteBtnClick);
FOLIMO_REGISTER_UI_ACTION(AccountUI, ConnectClassBtnClick);
FOLIMO_REGISTER_UI_ACTION(AccountUI, CancelClassApply);

namespace {
// The lambda runs during static initialisation and the bool exists just to make that happen. Names
// are given as strings beside the member pointers, so a member can be renamed without changing the
// name it is registered under.
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<AccountUI>("AccountUI")
        .Field("panelName", &AccountUI::panelName)
        .Field("tourist", &AccountUI::tourist)
        .Field("InputFieldPhone", &AccountUI::InputFieldPhone)
        .Field("InputFieldPhonePass", &AccountUI::InputFieldPhonePass)
        .Field("CodeText", &AccountUI::CodeText)
        .Field("InputFieldEmail", &AccountUI::InputFieldEmail)
        .Field("InputFieldEmailPass", &AccountUI::InputFieldEmailPass)
        .Field("passStarPhone", &AccountUI::passStarPhone)
        .Field("passStarEmail", &AccountUI::passStarEmail)
        .Field("AgreeToggleEN", &AccountUI::AgreeToggleEN)
        .Field("AgreeToggleZH", &AccountUI::AgreeToggleZH)
        .Field("createAgr", &AccountUI::createAgr)
        .Field("Information", &AccountUI::Information)
        .Field("profile", &AccountUI::profile)
        .Field("nameText", &AccountUI::nameText)
        .Field("gendText", &AccountUI::gendText)
        .Field("ageText", &AccountUI::ageText)
        .Field("headPic", &AccountUI::headPic)
        .Field("pointNum", &AccountUI::pointNum)
        .Field("integral", &AccountUI::integral)
        .Field("tips", &AccountUI::tips)
        .Field("hidBtn", &AccountUI::hidBtn)
        .Field("CreatBtn", &AccountUI::CreatBtn)
        .Field("creatText", &AccountUI::creatText)
        .Field("UserInfo_", &AccountUI::UserInfo_)
        .Field("email", &AccountUI::email)
        .Field("emailText", &AccountUI::emailText)
        .Field("phone", &AccountUI::phone)
        .Field("phoneText", &AccountUI::phoneText)
        .Field("connectBtn", &AccountUI::connectBtn)
        .Field("cancelBtn", &AccountUI::cancelBtn)
        .Field("classExplain", &AccountUI::classExplain)
        .Field("connectedText", &AccountUI::connectedText)
        .Field("PhoneNumber", &AccountUI::PhoneNumber)
        .Field("phoneCode", &AccountUI::phoneCode)
        .Field("userPhoneNumber", &AccountUI::userPhoneNumber)
        .Field("userPhoneCode", &AccountUI::userPhoneCode)
        .Field("confirmQuit", &AccountUI::confirmQuit);
    return true;
}();

// Text keys for creatText; ShowTabActive picks one by the number of profiles.
constexpr std::string_view kAddProfile = "ADD_PROFILE";
constexpr std::string_view kSwitchProfile = "SWITCH_PROFILE";

// The result can be null, and the callers in this file check for that before using it.
template <class T>
T* Module() {
    return LogicMgr::Instance().GetLogicObjectByType<T>();
}

// An unset reference is skipped, so the methods below can switch nodes without checking each field
// first. SetText follows the same rule.
void SetShown(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

void SetText(const Ref<Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void Open(const void* caller, std::string_view path, std::string_view name, ObjectPtr data = nullptr) {
    ClassExtent::openUI(caller, path, name, std::move(data));
}

// The gender's name in the interface language; the first name for a value outside the table.
std::string GenderName(int gender) {
    const UserMgr& user = UserMgr::Instance();
    // Every language but English uses the Chinese table. Both tables need at least one entry,
    // because the fallback below takes the first: with two names, a gender of 2 or -1 gives
    // names[0].
    const auto& names = LocaliZationMgr::CurrentLanguage() == LanguageTypeVorn::English ? user.Gender : user.GenderChina;
    return gender >= 0 && gender < static_cast<int>(names.size()) ? names[gender] : names.front();
}
}  // namespace

void AccountUI::Awake() {
    UIBase::Awake();
    uiName = panelName;
    logicCreat = Module<CreatAccountLogic>();
    // Starts on the row for the country code. Without the logic object it stays null, and
    // ShowTabActive then leaves the code labels as they are.
    currentPhoneInfo = logicCreat ? logicCreat->GetCodeInfoByCountryCode() : nullptr;
}

// Each event registered here needs its twin in UnRegisterEventMessage with the same method and
// object. A handler left behind would still point at this tab after it is hidden or destroyed.
void AccountUI::RegisterEventMessage() {
    UIBase::RegisterEventMessage();
    auto& bus = BrenvikEventManager::Instance();
    bus.RegisterEventMessage(BrenvikEventName::UpdataUserInfo, BrenvikEventHandle::Of<&AccountUI::ChangeUserInfo>(this));
    bus.RegisterEventMessage(BrenvikEventName::SetCodeText, BrenvikEventHandle::Of<&AccountUI::ChangeCodeText>(this));
    bus.RegisterEventMessage(BrenvikEventName::AgreementBtnLoginClick,
                             BrenvikEventHandle::Of<&AccountUI::AgreeTipEvent>(this));
    bus.RegisterEventMessage(BrenvikEventName::ChangeStudent, BrenvikEventHandle::Of<&AccountUI::ChangeStudent>(this));
    bus.RegisterEventMessage(BrenvikEventName::SeatApply,
                             BrenvikEventHandle::Of<&AccountUI::ShowClassByStudentState>(this));
    bus.RegisterEventMessage(BrenvikEventName::DeleteEvent, BrenvikEventHandle::Of<&AccountUI::DeleteLogout>(this));
    // Registration is the first step of every activation: the rest refreshes the tab.
    ShowTabActive();
}

void AccountUI::UnRegisterEventMessage() {
    UIBase::UnRegisterEventMessage();
    auto& bus = BrenvikEventManager::Instance();
    bus.UnRegisterEventMessage(BrenvikEventName::UpdataUserInfo, BrenvikEventHandle::Of<&AccountUI::ChangeUserInfo>(this));
    bus.UnRegisterEventMessage(BrenvikEventName::SetCodeText, BrenvikEventHandle::Of<&AccountUI::ChangeCodeText>(this));
    bus.UnRegisterEventMessage(BrenvikEventName::AgreementBtnLoginClick,
                               BrenvikEventHandle::Of<&AccountUI::AgreeTipEvent>(this));
    bus.UnRegisterEventMessage(BrenvikEventName::ChangeStudent, BrenvikEventHandle::Of<&AccountUI::ChangeStudent>(this));
    bus.UnRegisterEventMessage(BrenvikEventName::SeatApply,
                               BrenvikEventHandle::Of<&AccountUI::ShowClassByStudentState>(this));
    bus.UnRegisterEventMessage(BrenvikEventName::DeleteEvent, BrenvikEventHandle::Of<&AccountUI::DeleteLogout>(this));
    // A hidden tab's list loads and locks end with it; the next activation refreshes all.
    Cts.Cancel();
    // Cancelling a source is final, so a new one takes its place; otherwise work started at the
    // next activation would count as cancelled from the start.
    Cts = CancellationTokenSource();
    classLock_.Release();
}

void AccountUI::ShowTabActive() {
    UpdateUserData();
    // The tip may have been open when the tab was last hidden, so each activation begins with it
    // closed.
    HidTips();
    if (currentPhoneInfo) ShowCodeTexts(currentPhoneInfo->dial_code);
    ResetView();
    SetClassData(Ct()).Forget();
    const StudentLogic* students = Module<StudentLogic>();
    // Counts the profiles held at this moment: none or one offers to add a profile, two or more
    // offer to switch. SetClassData reloads the list but does not touch this label, so a changed
    // count shows at the next activation.
    const bool several = students && students->StudentInfos().size() >= 2;
    if (creatText) creatText->SetKey(std::string(several ? kSwitchProfile : kAddProfile));
}

// The full refresh, run on activation and whenever the user info changes. It starts with
// ResetView, so an UpdataUserInfo event that arrives while someone is typing empties the form.
void AccountUI::UpdateUserData() {
    ResetView();
    const UserMgr& user = UserMgr::Instance();
    const bool registered = user.IsAccountUser();
    ShowGuestAreas(!registered);
    // An account user gets the current points, a guest gets the agreement text refreshed instead.
    if (registered)
        SetText(pointNum, std::to_string(user.UserEntity.pointNum));
    else if (createAgr)
        createAgr->Refresh();
    // With false an empty result of GetNameSplit is shown as it is; ChangeStudent passes true to
    // fall back on the full name.
    ShowProfileTexts(false);
    if (headPic) headPic->SetSprite(UserMgr::Instance().GetUserHeadSp());
    ShowAccountInfo();
    SetClassData(Ct()).Forget();
}

// Keeps the two views exclusive: tourist is shown exactly when profile and CreatBtn are hidden.
void AccountUI::ShowGuestAreas(bool guest) {
    SetShown(tourist, guest);
    SetShown(profile, !guest);
    SetShown(CreatBtn, !guest);
}

void AccountUI::ShowProfileTexts(bool plainNameWhenEmpty) {
    StudentLogic* students = Module<StudentLogic>();
    // Without a selected child the card still gets values: an empty name and the name for gender
    // 0. This overwrites what an earlier child left there.
    const auto selected = students ? students->GetSelStudent() : nullptr;
    std::string name = selected ? selected->GetNameSplit() : std::string();
    // The plain name is used when GetNameSplit returns nothing, so the card does not go blank for
    // a child that has a name.
    if (plainNameWhenEmpty && name.empty() && selected) name = selected->name;
    SetText(nameText, name);
    SetText(gendText, GenderName(selected ? selected->gender : 0));
    SetText(ageText, students ? students->GetAgeString() : std::string());
}

// UserInfo_ and Information are always opposites. For a guest the method stops there and leaves
// the phone and e-mail rows as they were.
void AccountUI::ShowAccountInfo() {
    const UserMgr& user = UserMgr::Instance();
    const bool registered = user.IsAccountUser();
    SetShown(UserInfo_, registered);
    SetShown(Information, !registered);
    if (!registered) return;
    // Type 1 is an account by phone; any other value is treated as an e-mail account. The phone
    // row joins the country part and the number with a space.
    const bool phoneAccount = user.AccountUserType() == 1;
    SetShown(phone, phoneAccount);
    SetShown(email, !phoneAccount);
    if (phoneAccount)
        SetText(phoneText, user.GetPhoneCountry() + " " + user.GetPhoneNoCountry());
    else
        SetText(emailText, user.Account());
}

// Empties the sign-up fields and both phone forms and then passes false to ToggleClickAgree, so
// the agreement has to be given again after each refresh. The dial code labels are not touched.
void AccountUI::ResetView() {
    for (const Ref<InputField>& input : {InputFieldPhone, InputFieldEmail})
        if (input) input->SetText("");
    // The password fields are of another type, so they cannot share a list with the fields above.
    for (const Ref<UpdateLabelImputField>& input : {InputFieldPhonePass, InputFieldEmailPass})
        if (input) input->SetText("");
    for (const Ref<InputField>& input : {PhoneNumber, userPhoneNumber})
        if (input) input->SetText("");
    ToggleClickAgree(false);
}

// The sign-up form and the two free-class forms show the same dial code, so one choice counts for
// all three.
void AccountUI::ShowCodeTexts(const std::string& dialCode) {
    for (const Ref<Text>& label : {CodeText, phoneCode, userPhoneCode}) SetText(label, dialCode);
}

// The payload is ignored: the event says that something changed, and the refresh reads the current
// state from UserMgr.
void AccountUI::ChangeUserInfo(const EventParamsPtr&) { UpdateUserData(); }

void AccountUI::ChangeCodeText(const EventParamsPtr& params) {
    // The cast gives null both for a missing payload and for one of another type, and either is
    // ignored.
    const auto* code = dynamic_cast<const CommonStringDataEventParams*>(params.get());
    if (!code) return;
    // A code that has no row in the table leaves currentPhoneInfo on the earlier row, while the
    // labels still show the code that was sent.
    if (logicCreat)
        if (PhoneCodeItemInfo* row = logicCreat->GetCodeInfobyCodeNumber(code->strData)) currentPhoneInfo = row;
    ShowCodeTexts(code->strData);
}

// Refreshes just what depends on the selected child. It does not go through UpdateUserData,
// because that would also empty the fields the user has typed in.
void AccountUI::ChangeStudent(const EventParamsPtr&) {
    ShowProfileTexts(true);
    SetClassData(Ct()).Forget();
}

void AccountUI::AmendOnClick() {
    // The enter type goes along as the panel's data, to tell it that an existing child is being
    // changed.
    Open(this, UILayoutConstants::AccountDataUIPath, UILayoutConstants::AccountDataName,
         std::make_shared<AccountData>(AccountData::EnterType::UpdateStudent));
}

void AccountUI::OpenSelStudentUI() {
    Open(this, UILayoutConstants::StudentSelUIPath, UILayoutConstants::StudentSelUIName,
         std::make_shared<OpenStudentSelUIEventData>());
}

void AccountUI::ShowTips() {
    SetShown(integral, true);
    // Lines are set closer, at 0.6, in every language but English.
    if (tips) tips->lineSpacing = LocaliZationMgr::CurrentLanguage() == LanguageTypeVorn::English ? 1 : 0.6;
    if (hidBtn) hidBtn->SetEnabled(true);
}

void AccountUI::HidTips() { SetShown(integral, false); }

// Just sends the event. The labels change later, when a SetCodeText event reaches ChangeCodeText.
void AccountUI::BtnClickOpenCodeScroll() { BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::OpenCodeScroll); }

// Analytics may be absent and must not stop the log-in. The new panel is opened while the tab
// still exists, since the tab is passed as the caller; closing comes last and nothing may use the
// tab after it. CreateBtnClick keeps the same order.
void AccountUI::LoginBtnClick() {
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->SetAmplitudeEvent(AmplitudeEventName::ClickLoginBtn);
    Open(this, UILayoutConstants::LoginAccountNewPath, UILayoutConstants::LoginAccountNewName);
    CloseUIDestroy();
}

void AccountUI::CreateBtnClick() {
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->SetAmplitudeEvent(AmplitudeEventName::ClickCreatBtn);
    Open(this, UILayoutConstants::CreatAccountNewPath, UILayoutConstants::CreatAccountNewName);
    CloseUIDestroy();
}

void AccountUI::BtnEventOpenResetPass() {
    // With a remembered user the panel opens with that record as its data; without one the plain
    // log-in panel opens. The record is moved into the box, so it must not be read after this
    // call.
    if (auto record = LocalDataMgr::Instance().GetHistoryUserInfoData())
        Open(this, UILayoutConstants::LoginOrCreatNewUIPath, UILayoutConstants::LoginOrCreatNewUIName,
             MakeBox(std::move(*record)));
    else
        Open(this, UILayoutConstants::LoginAccountNewPath, UILayoutConstants::LoginAccountNewName);
}

void AccountUI::ChangePweOnClick() {
    Open(this, UILayoutConstants::ResetPasswordEmailUIPath, UILayoutConstants::ResetPasswordEmailUiName);
}

void AccountUI::ChangePweOnClickPhone() {
    Open(this, UILayoutConstants::ResetPasswordPhoneUIPath, UILayoutConstants::ResetPasswordPhoneUIName);
}

// Opens the deletion panel and changes nothing itself. The log-out follows in DeleteLogout, once a
// DeleteEvent arrives.
void AccountUI::DeleteBtnClick() { Open(this, UILayoutConstants::DeletePath, UILayoutConstants::DeletePathName); }

void AccountUI::LogoutBtnClick() { SetShown(confirmQuit, true); }
void AccountUI::LogoutNoBtn() { SetShown(confirmQuit, false); }

// The steps both log-outs share: the session becomes a guest one.
void AccountUI::LogOutSteps() {
    SetShown(confirmQuit, false);
    // The session is reset before LoginCollect below, so that call already finds a guest.
    UserMgr::Instance().ResetUserInfo();
    // Sets the guest view directly. Together with the next two lines it matches what
    // ShowGuestAreas and ShowAccountInfo would show for a guest, without reloading the class card.
    ShowGuestAreas(true);
    SetShown(UserInfo_, false);
    SetShown(Information, true);
    if (auto* login = Module<LoginAccountLogic>()) login->LoginCollect();
}

// The start panel is opened before the main and settings panels close, as the tab is still needed
// as the caller. The event goes out after the closing and uses no member of the tab.
void AccountUI::LogoutYesBtn() {
    LogOutSteps();
    LoadBookDataMgr::Instance().ClearData();
    Open(this, UILayoutConstants::StartPanelPath, UILayoutConstants::StartPanelName);
    ClassExtent::closeUI(this, UILayoutConstants::MainUIName, false);
    ClassExtent::closeUI(this, UILayoutConstants::SettingsPanelUIName, false);
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::PostLoginOver);
}

// Unlike LogoutYesBtn, this neither clears the book data nor opens the start panel: it announces
// LogOut on the bus and closes its own panel. Closing stays last, because the tab may not be used
// afterwards.
void AccountUI::DeleteLogout(const EventParamsPtr&) {
    LogOutSteps();
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::LogOut);
    CloseUIDestroy();
}

}  // namespace folimo
