#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/Entity.h"

namespace folimo {

// One advert: popType 1 big pop-up, 2 small pop-up, 3 floating side advert.
struct AdvListData {
    std::int64_t id = 0;
    std::optional<std::string> advName;
    std::optional<std::string> remark;
    int popType = 0;
    std::optional<std::string> startTime;
    std::optional<std::string> endTime;
    std::optional<std::string> picUrl;
    int priority = 0;
    std::int64_t displayTime = 0;  // seconds on screen
    int jumpType = 0;              // as HomeFunctionResult::relationType
    std::optional<std::string> jumpUrl;
    std::optional<std::string> jumpAbUrl;
};
FOLIMO_ENTITY(AdvListData, id, advName, remark, popType, startTime, endTime, picUrl, priority, displayTime, jumpType,
              jumpUrl, jumpAbUrl)

}  // namespace folimo
