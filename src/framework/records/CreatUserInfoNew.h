/*
 * Describes a parent account as a JSON entity, with optional fields for the texts that may be
 * absent. The two factories fill in only the typed login and leave the rest at defaults, and
 * GetUserType works out the kind of account from the email alone.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/Entity.h"

namespace folimo {

enum class AccountUserType { emailUser = 0, phoneUser = 1 };

// The account record of the last parent login ("historyUserInfo").
struct CreatUserInfoNew {
    // The typed account of a sign-up whose account exists, for the log-in page to show.
    static CreatUserInfoNew ForPhone(std::string phone, std::string countryCode) {
        CreatUserInfoNew info;
        info.phone = std::move(phone);
        info.countryCode = std::move(countryCode);
        return info;
    }
    static CreatUserInfoNew ForEmail(std::string email) {
        CreatUserInfoNew info;
        info.email = std::move(email);
        return info;
    }
    // An email decides even when a phone is set too. A null and an empty email count the same, so
    // a default record, or ForEmail with an empty string, reports phoneUser.
    AccountUserType GetUserType() const {
        return email.value_or("").empty() ? AccountUserType::phoneUser : AccountUserType::emailUser;
    }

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
