#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Entity.h"

namespace folimo {

// One day of the check-in calendar or of a month of history.
struct SignItemData {
    std::int64_t checkinId = 0;
    int rewardsType = 0;  // 1 days, 2 hearts, 3 points
    int rewardsCount = 0;
    int rewardsDouble = 0;
    std::int64_t rewardsId = 0;
    bool receiveFlag = false;
    int sortNum = 0;  // 1-based place in the strip, set by the check-in page
    bool isToday = false;
    bool isPass = false;  // before today, set by the check-in page
    int checkinDay = 0;
};
FOLIMO_ENTITY(SignItemData, checkinId, rewardsType, rewardsCount, rewardsDouble, rewardsId, receiveFlag, sortNum,
              isToday, isPass, checkinDay)

// The check-in calendar of the current month.
struct SignData {
    int checkinStatus = 1;
    int receiveRewardsType = 0;
    int receiveRewardsCount = 0;
    int rewardsDouble = 0;
    std::vector<SignItemData> dailyRewardsList;
    int todayCheckinId = 0;
    std::optional<std::string> month;
    int monthInt = 0;
};
FOLIMO_ENTITY(SignData, checkinStatus, receiveRewardsType, receiveRewardsCount, rewardsDouble, dailyRewardsList,
              todayCheckinId, month, monthInt)

}  // namespace folimo
