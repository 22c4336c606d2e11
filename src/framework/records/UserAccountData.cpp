/*
 * Converts the login record to and from a JSON object. Reading fills a temporary first, so a
 * failed read returns false and leaves out as it was.
 */
#include "framework/records/UserAccountData.h"

namespace folimo {

bool FromJson(const json::Json& value, UserAccountData& out, std::string* error) {
    UserAccountData read;
    json::EntityReader reader(value, "UserAccountData", error);
    reader.Field("Account", read.Account);
    reader.Field("userID", read.userID);
    // Find picks the spelling, so when both keys are present "token" wins.
    if (json::Find(value, "token"))
        reader.Field("token", read.token);
    else
        reader.Field("Token", read.token);
    if (!reader.ok()) return false;
    out = std::move(read);
    return true;
}

json::Json ToJson(const UserAccountData& value) {
    json::Json out = json::Json::object();
    out["Account"] = value.Account;
    out["userID"] = value.userID;
    out["token"] = value.token;
    return out;
}

}  // namespace folimo
