#pragma once

#include <optional>

#include "accounts/account/HeldButtons.h"
#include "framework/ui/UIBase.h"
#include "net/request/BaseServerResponse.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Button;
class InputField;

// Asks for a class code and finds the teacher's class; a found class leads on to the
// confirmation panel.
class ConnectClass : public UIBase {
public:
    static constexpr double kRequestLock = 4;

    Ref<InputField> InputText;
    Ref<Button> closeBtn;
    Ref<Button> yesBtn;

    void Findteacher();
    void CloseBtnClick();
    void OnClose() override;

private:
    void FindCall(const std::optional<BaseServerResponse>& found);

    HeldButtons lock_;
};

}  // namespace folimo
