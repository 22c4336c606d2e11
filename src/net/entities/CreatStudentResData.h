#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/Entity.h"

namespace folimo {

// The answer to a profile create; only its presence counts.
struct CreatStudentResData {
    std::int64_t id = 0;
    std::optional<std::string> name;
    std::optional<std::string> avatar;
    std::optional<std::string> birthday;
    std::optional<std::string> gender;
};
FOLIMO_ENTITY(CreatStudentResData, id, name, avatar, birthday, gender)

}  // namespace folimo
