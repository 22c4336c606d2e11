#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/Entity.h"

namespace folimo {

// One seat of a class: the child who sits there.
struct SeatInfo {
    std::int64_t id = 0;  // sent back as decimal text when the seat is chosen
    std::optional<std::string> classId;
    std::optional<std::string> name;
    std::optional<std::string> avatar;
    int grade = 0;
    std::optional<std::string> data;
    std::optional<std::string> createTime;
    std::optional<std::string> updateTime;
    int status = 0;
};
FOLIMO_ENTITY(SeatInfo, id, classId, name, avatar, grade, data, createTime, updateTime, status)

}  // namespace folimo
