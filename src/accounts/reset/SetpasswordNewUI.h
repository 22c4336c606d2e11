#pragma once

#include "framework/event/BaseEventParams.h"
#include "framework/ui/UIBase.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Button;
class Node;
class UpdateLabelImputField;

// The new-password page of a reset: done hands the typed password to the reset in
// progress; the eye shows or masks it.
class SetpasswordNewUI : public UIBase {
public:
    Ref<UpdateLabelImputField> passInputField;
    Ref<Button> doneBtn;
    Ref<Node> yan;  // first child the hidden look, second the shown look
    bool showPass = false;

    void BtnEventDone();
    // On "SetPasswordOver": the answer (or the refusal) is in, done works again.
    void SetPasswordOver(const EventParamsPtr& params);
    void SetPassInputStar();

    void RegisterEventMessage() override;
    void UnRegisterEventMessage() override;

private:
    Task<> UnlockDoneLater(CancellationToken ct);
    void SetDone(bool on);
};

}  // namespace folimo
