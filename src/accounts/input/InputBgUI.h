#pragma once

#include "platform/runtime/Component.h"
#include "platform/ui/Ref.h"

namespace folimo {

// The phone / e-mail tabs of an account form: one form shows at a time, and each tab
// button's second child is its selected look.
class InputBgUI : public Component {
public:
    InputBgUI() = default;
    InputBgUI(const InputBgUI& other)
        : Component(other),
          PhoneCreatPanel(other.PhoneCreatPanel),
          EnailCreatPanel(other.EnailCreatPanel),
          PhoneBtn(other.PhoneBtn),
          EmailBtn(other.EmailBtn) {}

    Ref<Node> PhoneCreatPanel;
    Ref<Node> EnailCreatPanel;
    Ref<Node> PhoneBtn;
    Ref<Node> EmailBtn;

    void BtnClickPhoneToggle();
    void BtnClickEmailToggle();
};

}  // namespace folimo
