#pragma once

#include "framework/core/SingletonBase.h"

namespace folimo {

// Today's check-in state, shared by the home screen and the check-in page.
class SignManager : public SingletonBase<SignManager> {
public:
    SignManager() = default;

    // 1 daily reward to claim, 2 claimed (reading earns more), 3 reading reward to claim,
    // 4 nothing more today; 0 until the status request has answered.
    int checkinStatus = 0;
};

}  // namespace folimo
