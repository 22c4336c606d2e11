#pragma once

#include "platform/json/Entity.h"

namespace folimo {

// The server's reward configuration; only rewardsRegistCount is shown.
struct RewardConfigData {
    int rewardsType = 0;
    int rewardsRegistCount = 0;
    int rewardsLoginCount = 0;
    int rewardsReadCount = 0;
    int rewardsLoginLimit = 0;
    int rewardsVisitorLimit = 0;
};
FOLIMO_ENTITY(RewardConfigData, rewardsType, rewardsRegistCount, rewardsLoginCount, rewardsReadCount,
              rewardsLoginLimit, rewardsVisitorLimit)

}  // namespace folimo
