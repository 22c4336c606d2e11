#pragma once

#include <functional>

#include "framework/ui/UIBase.h"

namespace folimo {

// Asks a guest to sign up for the rewards only an account can hold.
class SignUpTip : public UIBase {
public:
    std::function<void()> CloseCall;

    void InitUI(const ObjectPtr& data) override;
    void GoToRegist();
};

}  // namespace folimo
