/*
 * Plain data with its JSON field list beside it, so a new field has to go into both the struct and
 * the FOLIMO_ENTITY line. The optional texts can tell an absent value from an empty one.
 */
#pragma once

#include <optional>
#include <string>

#include "platform/json/Entity.h"

namespace folimo {

// The activity pop-up of the start-up chain.
struct GetActivityResponseEntity {
    std::optional<std::string> id;
    std::optional<std::string> agingDays;
    int type = 0;
    std::optional<std::string> version;
    std::optional<std::string> startTimeStr;
    std::optional<std::string> endTimeStr;
    std::optional<std::string> content;
    std::optional<std::string> content1;
    std::optional<std::string> title;
    std::optional<std::string> title1;
};
FOLIMO_ENTITY(GetActivityResponseEntity, id, agingDays, type, version, startTimeStr, endTimeStr, content, content1, title,
              title1)

}  // namespace folimo
