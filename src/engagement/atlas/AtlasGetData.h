#pragma once

#include <vector>

#include "engagement/atlas/ClassifyAtlas.h"
#include "platform/json/Entity.h"

namespace folimo {

// The album as the server sends it: the categories in display order.
struct AtlasGetData {
    int ordinaryForWeekGainNum = 0;
    int easterEggForWeekGainNum = 0;
    int rareTreasureForWeekGainNum = 0;
    bool rewardsFlag = false;  // the first share's reward has been granted
    std::vector<ClassifyAtlas> list;
};
FOLIMO_ENTITY(AtlasGetData, ordinaryForWeekGainNum, easterEggForWeekGainNum, rareTreasureForWeekGainNum, rewardsFlag,
              list)

}  // namespace folimo
