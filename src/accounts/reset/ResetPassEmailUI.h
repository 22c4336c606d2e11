#pragma once

#include "accounts/reset/ResetCodePageUI.h"

namespace folimo {

// The code page of an e-mail account; nothing is filled in when it opens.
class ResetPassEmailUI : public ResetCodePageUI {
public:
    Ref<InputField> InputFieldEmail;
    Ref<InputField> InputFieldCode;
    Ref<Text> btnText;

    void SendCodeEmail();

protected:
    Text* SendLabel() const override { return btnText.get(); }
    InputField* CodeInput() const override { return InputFieldCode.get(); }
};

}  // namespace folimo
