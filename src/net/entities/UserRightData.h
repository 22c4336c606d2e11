#pragma once

#include "platform/json/Entity.h"

namespace folimo {

// A reward granted to a new registration or login: kind 1 a notice, kind 2 hearts.
struct UserRightData {
    bool rewardsFlag = false;
    int rewardsType = 0;
    int rewardsCount = 0;
};
FOLIMO_ENTITY(UserRightData, rewardsFlag, rewardsType, rewardsCount)

}  // namespace folimo
