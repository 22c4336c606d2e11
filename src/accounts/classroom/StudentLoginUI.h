#pragma once

#include <string>

#include "accounts/account/HeldButtons.h"
#include "framework/event/BaseEventParams.h"
#include "framework/ui/UIBase.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Button;
class InputField;

// The class-code page: the child types the code the teacher gave out and goes on to the
// class's seats; the last code that found a class is offered again.
class StudentLoginUI : public UIBase {
public:
    static constexpr double kRequestLock = 4;

    Ref<Button> ButtonBack;
    Ref<InputField> InputCode;
    Ref<Node> ErrorText;
    Ref<Button> SendBtn;

    void InitUI(const ObjectPtr& data) override;
    void RegisterEventMessage() override;
    void UnRegisterEventMessage() override;
    void OnClose() override;
    void SendClickEvent();
    void SendCode();
    void BackButtonClick();
    void ResetBtnState(const EventParamsPtr& params);
    // Bound to every change of the input.
    void CodeChanged(const std::string& text);

private:
    HeldButtons lock_;
};

}  // namespace folimo
