#pragma once

#include "framework/ui/UIBase.h"

namespace folimo {

// Shown when a log-in names no account: offers the sign-up page instead.
class CreateAccountTipUI : public UIBase {
public:
    void QuitBtnEvent();
    void YesCreatBtnEvent();
};

}  // namespace folimo
