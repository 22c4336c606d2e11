#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "accounts/classroom/SeatInfo.h"
#include "platform/json/Entity.h"

namespace folimo {

// A class found by its code, with its seats in the server's order.
struct ClassData {
    std::int64_t classId = 0;
    std::int64_t teacherId = 0;
    std::optional<std::string> teacherName;
    std::vector<SeatInfo> seatInfoList;
};
FOLIMO_ENTITY(ClassData, classId, teacherId, teacherName, seatInfoList)

}  // namespace folimo
