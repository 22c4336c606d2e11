#pragma once

#include <optional>
#include <string>

#include "framework/records/CreatUserInfoNew.h"
#include "platform/json/Entity.h"

namespace folimo {

// The data of a login or registration answer. The token comes without "Bearer ".
struct CreatPhoneAccountResData {
    std::optional<std::string> jwtToken;
    std::optional<std::string> jwtExpireTime;
    std::optional<CreatUserInfoNew> userInfo;
};
FOLIMO_ENTITY(CreatPhoneAccountResData, jwtToken, jwtExpireTime, userInfo)

}  // namespace folimo
