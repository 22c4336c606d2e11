#pragma once

#include "platform/json/Entity.h"

namespace folimo {

// The answer to the first share's reward.
struct AtlasShareReport {
    bool rewardsFlag = false;
    int rewardsType = 0;
    int rewardsCount = 0;
};
FOLIMO_ENTITY(AtlasShareReport, rewardsFlag, rewardsType, rewardsCount)

}  // namespace folimo
