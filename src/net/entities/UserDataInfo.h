#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/Entity.h"

namespace folimo {

// The data of a user-information answer. Ids are 64-bit: guest ids pass 2^32.
struct UserDataInfo {
    std::int64_t id = 0;
    std::optional<std::string> email;
    int status = 0;
    int pointNum = 0;
    std::int64_t studentId = 0;
    std::int64_t seatId = 0;
    // The default child, taken into the selected profile.
    std::optional<std::string> babyName;
    int gender = 0;
    std::optional<std::string> birthday;
    int avatar = 0;
};
FOLIMO_ENTITY(UserDataInfo, id, email, status, pointNum, studentId, seatId, babyName, gender, birthday, avatar)

}  // namespace folimo
