#pragma once

#include "framework/core/LogicBase.h"

namespace folimo {

// Logs people in and runs the post-login chain.
class LoginAccountLogic : public LogicBase {
public:
    // The guest login after logout, account deletion and token expiry.
    virtual void LoginCollect();
};

}  // namespace folimo
