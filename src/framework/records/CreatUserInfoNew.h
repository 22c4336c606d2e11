#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/Entity.h"

namespace folimo {

// The account record of the last parent login ("historyUserInfo").
struct CreatUserInfoNew {
    std::int64_t id = 0;
    std::optional<std::string> username;
    std::optional<std::string> email;
    std::optional<std::string> phone;
    std::optional<std::string> countryCode;
    std::optional<std::string> babyName;
    int gender = 0;
    std::optional<std::string> birthday;
    int sysAvatar = 0;
    std::optional<std::string> avatar;
    std::optional<std::string> batch;
    std::int64_t pointNum = 0;
    int language = 0;
    int status = 0;
    std::optional<std::string> createTime;
};
FOLIMO_ENTITY(CreatUserInfoNew, id, username, email, phone, countryCode, babyName, gender, birthday, sysAvatar,
              avatar, batch, pointNum, language, status, createTime)

}  // namespace folimo
