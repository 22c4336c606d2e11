#pragma once

#include <string>

#include "accounts/account/HeldButtons.h"
#include "framework/event/BaseEventParams.h"
#include "framework/ui/UIBase.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Button;
class CreatAccountLogic;
class CreateAgrTextCotroll;
class Image;
class InputField;
class LocalizationText;
class Text;
class Toggle;
class UpdateLabelImputField;
struct PhoneCodeItemInfo;

// The Account tab of the settings panel. A registered parent sees the selected child's
// card, the account's e-mail or phone, the class card, the free-class form, log-out and
// deletion; a guest sees a sign-up form, the log-in entries and the free-class form.
// It is never opened by itself: it carries the settings panel's name (set in the layout),
// so closing itself closes the panel, and it listens only while the tab is shown.
class AccountUI : public UIBase {
public:
    enum AgreeAction { None = 0, CreatPhone = 1, CreatEmail = 2 };

    // The settings panel's name, taken as this tab's own at creation.
    std::string panelName;
    // Guest area and its sign-up form.
    Ref<Node> tourist;
    Ref<InputField> InputFieldPhone;
    Ref<UpdateLabelImputField> InputFieldPhonePass;
    Ref<Text> CodeText;
    Ref<InputField> InputFieldEmail;
    Ref<UpdateLabelImputField> InputFieldEmailPass;
    Ref<Node> passStarPhone;  // first child the masked look, second the shown look
    Ref<Node> passStarEmail;
    Ref<Toggle> AgreeToggleEN;
    Ref<Toggle> AgreeToggleZH;
    Ref<CreateAgrTextCotroll> createAgr;
    Ref<Node> Information;
    // Profile card.
    Ref<Node> profile;
    Ref<Text> nameText;
    Ref<Text> gendText;
    Ref<Text> ageText;
    Ref<Image> headPic;
    Ref<Text> pointNum;
    Ref<Node> integral;
    Ref<Text> tips;
    Ref<Button> hidBtn;
    Ref<Node> CreatBtn;
    Ref<LocalizationText> creatText;
    // Account info.
    Ref<Node> UserInfo_;
    Ref<Node> email;
    Ref<Text> emailText;
    Ref<Node> phone;
    Ref<Text> phoneText;
    // Class card.
    Ref<Button> connectBtn;
    Ref<Button> cancelBtn;
    Ref<Text> classExplain;
    Ref<Text> connectedText;
    // Free-class phone form: the guest's and the parent's.
    Ref<InputField> PhoneNumber;
    Ref<Text> phoneCode;
    Ref<InputField> userPhoneNumber;
    Ref<Text> userPhoneCode;
    Ref<Node> confirmQuit;

    CreatAccountLogic* logicCreat = nullptr;
    PhoneCodeItemInfo* currentPhoneInfo = nullptr;  // a row of the table, which outlives the tab
    bool phonePassShow = false;
    bool emailPassShow = false;
    int AgreeActionCode = None;

    void AmendOnClick();
    void OpenSelStudentUI();
    void ShowTips();
    void HidTips();
    void BtnClickCreatPhone();
    void BtnClickCreatEmail();
    void ToggleClickAgree(bool on);
    void BenClickClearPhone();
    void SelectPassPhone();
    void SelectPassEmail();
    void BtnClickOpenCodeScroll();
    void LoginBtnClick();
    void CreateBtnClick();
    void BtnEventOpenResetPass();
    void ChangePweOnClick();
    void ChangePweOnClickPhone();
    void GetRewardBtn();
    void LogoutBtnClick();  // shows the confirmation box
    void LogoutNoBtn();     // hides it
    void LogoutYesBtn();
    void DeleteBtnClick();
    void ConnectClassBtnClick();
    void CancelClassApply();

    void ChangeUserInfo(const EventParamsPtr& params);
    void ChangeCodeText(const EventParamsPtr& params);
    void AgreeTipEvent(const EventParamsPtr& params);
    void ChangeStudent(const EventParamsPtr& params);
    void ShowClassByStudentState(const EventParamsPtr& params);
    void DeleteLogout(const EventParamsPtr& params);

    void UpdateUserData();
    void ResetView();
    // Reloads the profiles, then shows the selected one's link state.
    Task<> SetClassData(CancellationToken ct);

    void RegisterEventMessage() override;
    void UnRegisterEventMessage() override;

protected:
    void Awake() override;

private:
    void ShowTabActive();
    void ShowGuestAreas(bool guest);
    void ShowProfileTexts(bool plainNameWhenEmpty);
    void ShowAccountInfo();
    void ShowCodeTexts(const std::string& dialCode);
    void Submit(AgreeAction action);
    void RunAction(int action);
    void LogOutSteps();
    void SetClassButtons(bool interactable);

    HeldButtons classLock_;  // the class buttons, for a while after a link or withdraw tap
};

}  // namespace folimo
