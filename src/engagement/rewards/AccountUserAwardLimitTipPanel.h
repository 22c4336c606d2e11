#pragma once

#include "framework/ui/UIBase.h"
#include "platform/ui/Ref.h"
#include "platform/ui/UiEvent.h"

namespace folimo {

class Button;

// Tells a parent that today's reading rewards are used up; its close goes on with the chain.
class AccountUserAwardLimitTipPanel : public UIBase {
public:
    Ref<Button> closeBtn;

    void RegisterEventMessage() override;
    void UnRegisterEventMessage() override;
    void CloseHand();

private:
    ListenerId click_ = 0;
};

}  // namespace folimo
