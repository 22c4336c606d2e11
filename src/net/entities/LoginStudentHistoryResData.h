#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/Entity.h"

namespace folimo {

// The last used child of an account, from the child-history answer.
struct LoginStudentHistoryResData {
    bool studentNoSelect = false;
    std::optional<std::string> token;
    std::int64_t studentId = 0;
    std::int64_t seatId = 0;
    bool needHandle = false;
};
FOLIMO_ENTITY(LoginStudentHistoryResData, studentNoSelect, token, studentId, seatId, needHandle)

}  // namespace folimo
