#pragma once

#include <string>

#include "platform/json/Entity.h"

namespace folimo {

// The saved registered-parent login ("account"). Carries the session token.
struct UserAccountData {
    std::string Account;
    std::string userID;
    std::string token;
};

// Written with "token"; older saves spelled it "Token", so both are read.
bool FromJson(const json::Json& value, UserAccountData& out, std::string* error = nullptr);
json::Json ToJson(const UserAccountData& value);

}  // namespace folimo
