#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/Entity.h"

namespace folimo {

// The answer to a verification-code request. The server also sends the code itself
// ("verifyCode"); it is deliberately no field here, so it is never parsed, kept or logged.
struct PhoneSendVerifyCodeDataEntity {
    std::optional<std::string> verifyToken;
    std::int64_t userId = 0;
};
FOLIMO_ENTITY(PhoneSendVerifyCodeDataEntity, verifyToken, userId)

}  // namespace folimo
