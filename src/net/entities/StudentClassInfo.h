/*
 * Holds the class's own id and its teacher's id as 64-bit numbers that start at 0, beside optional
 * texts for the names and the code.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/Entity.h"

namespace folimo {

// A teacher's class, found by its code.
struct StudentClassInfo {
    std::int64_t id = 0;
    std::optional<std::string> name;
    std::optional<std::string> classCode;
    std::int64_t teacherId = 0;
    std::optional<std::string> teacherName;
    std::optional<std::string> schoolName;
};
FOLIMO_ENTITY(StudentClassInfo, id, name, classCode, teacherId, teacherName, schoolName)

}  // namespace folimo
