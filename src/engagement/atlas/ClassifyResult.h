#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/records/AtlasResult.h"
#include "platform/json/Entity.h"

namespace folimo {

// One group of stickers. The stickers are shared with the album's own list, so a gain
// marked on one shows in every view of it.
struct ClassifyResult {
    int classifyId = 0;
    std::optional<std::string> classifyName;
    std::optional<std::vector<std::shared_ptr<AtlasResult>>> atlasList;  // empty when the server sent none
};
FOLIMO_ENTITY(ClassifyResult, classifyId, classifyName, atlasList)

}  // namespace folimo
