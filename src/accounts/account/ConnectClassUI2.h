#pragma once

#include <string>

#include "accounts/account/HeldButtons.h"
#include "framework/ui/UIBase.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Button;
class InputField;
class Text;

// Shows the class that was found and sends the parent's name to its teacher as a seat request.
class ConnectClassUI2 : public UIBase {
public:
    static constexpr double kRequestLock = 4;

    Ref<InputField> input;
    Ref<Button> SendBtn;
    Ref<Button> closeBtn;
    Ref<Text> zh_text;
    Ref<Text> en_text;
    Ref<Text> school;

    void InitUI(const ObjectPtr& data) override;
    void SendBtnClick();
    void CloseBtnClick();
    void OnClose() override;

private:
    void SendCall(bool applied, const std::string& message);

    HeldButtons lock_;
};

}  // namespace folimo
