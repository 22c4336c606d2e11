#pragma once

#include <string>

#include "framework/storage/LocalConfigBaseData.h"
#include "platform/json/Entity.h"

namespace folimo {

// The local record of the downloaded patch ("hotfix_config.json").
struct HotfixLocalConfigData : LocalConfigBaseData {
    std::string sourceId;
};
FOLIMO_ENTITY(HotfixLocalConfigData, sourceId)

}  // namespace folimo
