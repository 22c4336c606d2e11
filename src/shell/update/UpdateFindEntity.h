#pragma once

#include <optional>
#include <string>

#include "platform/json/Entity.h"

namespace folimo {

// The server's newest version of the app: the data of the update answer.
struct UpdateFindEntity {
    int id = 0;
    std::optional<std::string> versionNo;  // "V" and the version
    std::optional<std::string> platform;
    std::optional<std::string> upgradeType;  // "1": forced
    std::optional<std::string> upgradeExplain;  // one note per line
};
FOLIMO_ENTITY(UpdateFindEntity, id, versionNo, platform, upgradeType, upgradeExplain)

}  // namespace folimo
