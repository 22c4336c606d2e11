#pragma once

#include <string>

namespace folimo {

// The parent or guest user of the session.
struct UserDataEntity {
    std::string UserID;  // decimal text; empty before any login
    std::string Token;   // "Bearer " and the token once set
    std::string Account;
    int status = 0;      // 1: a registered account
    int pointNum = 0;
};

}  // namespace folimo
