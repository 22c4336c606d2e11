#pragma once

#include "framework/event/BaseEventParams.h"
#include "framework/ui/UIBase.h"
#include "platform/runtime/Cancellation.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Button;
class InputField;
class ResetPasslogic;
class Text;

// What the two code pages of a password reset share: the send button with its countdown,
// the code input and next. The pages differ in the account they ask a code for.
class ResetCodePageUI : public UIBase {
public:
    Ref<Button> SendBtn;
    Ref<Text> TimerText;   // the countdown label shown instead of the button's label
    int limittime = 60;
    int timer = 0;

    // The send button is off and the countdown runs from limittime, before any answer.
    void SendDontClick();
    // On "SenCodeError": the countdown stops and the button is back at once.
    void SendErrEvent(const EventParamsPtr& params);
    void BtnEventNext();

    void RegisterEventMessage() override;
    void UnRegisterEventMessage() override;
    void OnClose() override;

protected:
    void OnDestroy() override;
    // The send button's label and the code input, named differently by each page.
    virtual Text* SendLabel() const = 0;
    virtual InputField* CodeInput() const = 0;
    static ResetPasslogic* ResetLogic();

private:
    Task<> Countdown(CancellationToken ct);
    void ShowSendButton();

    // Cancelled by an error, a new send, the close and the end of the page: one countdown at most.
    CancellationTokenSource countdown_;
};

}  // namespace folimo
