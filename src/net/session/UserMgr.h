#pragma once

#include <optional>
#include <string>

#include "framework/core/SessionInfo.h"
#include "framework/core/SingletonBase.h"
#include "framework/records/CreatUserInfoNew.h"
#include "framework/records/StudentAccountData.h"
#include "net/session/LoginType.h"
#include "net/session/UserDataEntity.h"

namespace folimo {

// The session of the person using the app. The login operations fill it; until
// then it is the state before any login: kind none, no account, no profile.
class UserMgr : public SingletonBase<UserMgr>, public SessionInfo {
public:
    LoginType UserLoginType = LoginType::none;
    UserDataEntity UserEntity;
    std::optional<CreatUserInfoNew> UserInfoNew;
    std::optional<StudentAccountData> StudentAccount;

    // The child's in a classroom session, else the parent's or guest's.
    std::string UserID() const;
    // The Authorization value: "Bearer " and the token, or "" for a classroom session without a child.
    std::string Token() const;
    bool IsAccountUser() const override { return UserEntity.status == 1; }
    bool IsStudentExist() const { return StudentAccount && StudentAccount->id != 0; }
    // Logout and token expiry: no login kind, no account, no saved parent login.
    // The user id and token stay until the next login replaces them.
    void ResetUserInfo();
    // The login profile's creation time; "" without a profile.
    std::string GetCreatTime() const override;
};

}  // namespace folimo
