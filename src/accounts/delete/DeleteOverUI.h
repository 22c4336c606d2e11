#pragma once

#include "framework/ui/UIBase.h"

namespace folimo {

// The account-deleted notice; its button leads to the sign-up page.
class DeleteOverUI : public UIBase {
public:
    void OKBtnClick();
};

}  // namespace folimo
