#pragma once

#include <optional>
#include <string>

#include "platform/json/Entity.h"

namespace folimo {

// The partner reader's key pair, handed to the host and never stored or logged.
struct GetKeyDataEntity {
    std::optional<std::string> appKey;
    std::optional<std::string> appSecret;
};
FOLIMO_ENTITY(GetKeyDataEntity, appKey, appSecret)

}  // namespace folimo
