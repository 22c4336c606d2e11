#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/Entity.h"

namespace folimo {

// The classroom child login ("StudentAccountKey"). Carries the child's token.
struct StudentAccountData {
    std::int64_t id = 0;  // 0: no child
    std::optional<std::string> name;
    std::optional<std::string> avatar;
    int grade = 0;
    std::optional<std::string> createTime;
    std::optional<std::string> jwtToken;
    std::optional<std::string> jwtExpireTime;

    bool IsStudentExist() const { return id != 0; }
};
FOLIMO_ENTITY(StudentAccountData, id, name, avatar, grade, createTime, jwtToken, jwtExpireTime)

}  // namespace folimo
