#pragma once

#include <optional>
#include <string>

#include "framework/core/SingletonBase.h"
#include "net/entities/CreatUserInfoNew.h"
#include "net/session/LoginType.h"
#include "net/session/UserDataEntity.h"

namespace folimo {

// The session of the person using the app. The login operations fill it; until
// then it is the state before any login: kind none, no account, no profile.
class UserMgr : public SingletonBase<UserMgr> {
public:
    LoginType UserLoginType = LoginType::none;
    UserDataEntity UserEntity;
    std::optional<CreatUserInfoNew> UserInfoNew;

    bool IsAccountUser() const { return UserEntity.status == 1; }
    // The login profile's creation time; "" without a profile.
    std::string GetCreatTime() const;
};

}  // namespace folimo
