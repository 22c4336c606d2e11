#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/Entity.h"

namespace folimo {

// The answer to a change of the selected profile: the session token of that profile.
struct ChangeStudentResData {
    std::optional<std::string> jwtToken;
    std::optional<std::string> jwtExpireTime;
    std::int64_t seatId = 0;
    std::int64_t studentId = 0;
};
FOLIMO_ENTITY(ChangeStudentResData, jwtToken, jwtExpireTime, seatId, studentId)

}  // namespace folimo
