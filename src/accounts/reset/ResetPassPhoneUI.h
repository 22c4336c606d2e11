#pragma once

#include "accounts/reset/ResetCodePageUI.h"

namespace folimo {

class CommonPhoneInputField;
class Node;
class UpdateLabelImputField;

// The code page of a phone account: the shared phone field with its dial-code picker.
class ResetPassPhoneUI : public ResetCodePageUI {
public:
    Ref<Node> phoneFieldRoot;  // where the shared phone field is placed
    Ref<InputField> codeInputField;
    Ref<Text> BtnText;
    CommonPhoneInputField* phoneField = nullptr;  // the placed copy, a child of this page

    void InitUI(const ObjectPtr& data) override;
    void SendCodePhone();
    void BtnEventOpenPhoneCodeUI();
    void ClosePhonecodeUI();
    void ClearPhoneInput();

protected:
    Text* SendLabel() const override { return BtnText.get(); }
    InputField* CodeInput() const override { return codeInputField.get(); }

private:
    UpdateLabelImputField* PhoneInput() const;
    Text* CodeText() const;
};

}  // namespace folimo
