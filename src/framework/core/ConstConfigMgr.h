#pragma once

#include <optional>

#include "framework/core/Singleton.h"
#include "framework/records/RewardConfigData.h"

namespace folimo {

// Holds the reward configuration from the start-up loads; none before its reply.
class ConstConfigMgr : public Singleton<ConstConfigMgr> {
public:
    std::optional<folimo::RewardConfigData> RewardConfigData;
};

}  // namespace folimo
