#pragma once

#include <optional>
#include <string>

#include "platform/json/Entity.h"
#include "platform/ui/Geometry.h"

namespace folimo {

// The tip of one day's reward; screenPos is the tapped cell's screen point, set by the page.
struct GiftData {
    std::optional<std::string> rewardName;
    std::optional<std::string> rewardRemark;
    Vector3 screenPos;
};
FOLIMO_ENTITY(GiftData, rewardName, rewardRemark)

}  // namespace folimo
