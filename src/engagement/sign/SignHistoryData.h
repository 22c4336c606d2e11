#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engagement/sign/SignData.h"

namespace folimo {

// One month of check-in history (the history panel's open data, boxed).
struct SignHistoryData {
    std::int64_t todayCheckinId = 0;
    std::optional<std::string> month;
    int year = 0;
    int monthInt = 0;
    int day = 0;
    std::vector<SignItemData> dailyRewardsList;
    int beforeCheckinCount = 0;
};
FOLIMO_ENTITY(SignHistoryData, todayCheckinId, month, year, monthInt, day, dailyRewardsList, beforeCheckinCount)

}  // namespace folimo
