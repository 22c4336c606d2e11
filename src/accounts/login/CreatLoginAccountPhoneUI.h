#pragma once

#include <optional>

#include "framework/event/BaseEventParams.h"
#include "framework/records/CreatUserInfoNew.h"
#include "framework/ui/UIBase.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Button;
class CommonPhoneInputField;
class CreatAccountLogic;
class InputBgUI;
class InputField;
class LoginAccountLogic;
class LoopListView;
class Text;
class Toggle;
class UpdateLabelImputField;
struct PhoneCodeItemInfo;

// The sign-up page and the log-in page: one class, two layouts, each binding the handlers of
// its own page. A phone or e-mail form with a password, the consent tick, the dial-code
// picker of the shared phone field, and a 2000 ms lock on the submit buttons.
class CreatLoginAccountPhoneUI : public UIBase {
public:
    // The action waiting for consent.
    enum ActionCode { None = 0, CreatPhone = 1, CreatEmail = 2, LoginPhone = 3, LoginEmail = 4 };

    Ref<Node> phoneFieldRoot;  // where the shared phone field is placed
    Ref<InputField> InputFieldPhone;
    Ref<UpdateLabelImputField> InputFieldPhonePass;
    Ref<Node> passStarPhone;  // first child the hidden look, second the shown look
    Ref<InputField> InputFieldEmail;
    Ref<UpdateLabelImputField> InputFieldEmailPass;
    Ref<Node> passStarEmail;
    Ref<LoopListView> codeListView;
    Ref<Text> CodeText;
    Ref<Node> codeScroll;
    Ref<Toggle> AgreeToggleEN;
    Ref<Toggle> AgreeToggleZH;
    Ref<Button> btn_phoneCreatLogin;
    Ref<Button> btn_emailCreatLogin;
    Ref<InputBgUI> mInputBgUi;
    int AgreeActionCode = None;
    CreatAccountLogic* creatAccountLogic = nullptr;
    LoginAccountLogic* loginAccountLogic = nullptr;
    std::optional<CreatUserInfoNew> openParams;
    bool _phonePassShow = false;
    bool _emailPassShow = false;

    void InitUI(const ObjectPtr& data) override;
    void Init();
    void RegisterEventMessage() override;
    void UnRegisterEventMessage() override;

    void BtnClickCreatPhone();
    void BtnClickCreatEmail();
    void BtnClickLoginPhone();
    void BtnClickLoginEmail();
    void ToggleClickAgree(bool on);
    void SelectPassPhone();
    void SelectPassEmail();
    void BenClickClearPhone();
    void BtnClickOpenCodeScroll();
    void BtnClickCloseCodeScroll();
    void OnClick(PhoneCodeItemInfo& row);
    void BtnClickAlreaadyOne();
    void BtnEventOpenResetPass();
    void BtnEventCreatUiBack();
    void BtnLoginClose();
    void OnInpputEndPhone();
    void OnInputEndEmail();

    void AgreeTipEvent(const EventParamsPtr& params);
    void CloseUI(const EventParamsPtr& params);
    void SetLoginBtnState(const EventParamsPtr& params);

    // The selected dial-code row of the phone field; null while the table is empty.
    PhoneCodeItemInfo* currentPhoneInfo() const;

private:
    void PlacePhoneField();
    void Submit(ActionCode action);
    bool InputsPass(ActionCode action) const;
    void RunAction(int action);
    Task<> UnlockLater(CancellationToken ct);
    void SetSubmitsInteractable(bool on);
    void FlipPassword(bool& shown, const Ref<UpdateLabelImputField>& input, const Ref<Node>& eye);
    void Back();

    CommonPhoneInputField* phoneField_ = nullptr;  // a child of this page
};

}  // namespace folimo
