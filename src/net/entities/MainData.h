#pragma once

#include <vector>

#include "net/entities/HomeCategoryResult.h"
#include "net/entities/HomeFreeResult.h"
#include "net/entities/HomeFunctionResult.h"
#include "platform/json/Entity.h"

namespace folimo {

// The home catalogue reply. A block or list the reply lacks reads as empty.
struct MainData {
    HomeCategoryResult homeCategory;
    std::vector<HomeFunctionResult> homeFunctionList;
    HomeFreeResult homeFree;
};
FOLIMO_ENTITY(MainData, homeCategory, homeFunctionList, homeFree)

}  // namespace folimo
