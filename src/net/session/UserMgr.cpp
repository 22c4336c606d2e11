#include "net/session/UserMgr.h"

#include "framework/storage/CommonConstance.h"
#include "framework/storage/LocalDataMgr.h"
#include "platform/runtime/Provider.h"

namespace folimo {

FOLIMO_PROVIDE(SessionInfo, []() -> SessionInfo* { return &UserMgr::Instance(); });

std::string UserMgr::GetCreatTime() const {
    return UserInfoNew && UserInfoNew->createTime ? *UserInfoNew->createTime : std::string();
}

std::string UserMgr::UserID() const {
    if (UserLoginType == LoginType::student && IsStudentExist()) return std::to_string(StudentAccount->id);
    return UserEntity.UserID;
}

std::string UserMgr::Token() const {
    if (UserLoginType != LoginType::student) return UserEntity.Token;
    if (!IsStudentExist()) return "";
    return std::string(CommonConstance::TokenUserPrefix) + StudentAccount->jwtToken.value_or("");
}

void UserMgr::ResetUserInfo() {
    UserLoginType = LoginType::none;
    UserEntity.status = 0;
    UserEntity.Account.clear();
    LocalDataMgr::Instance().ClearLocalAccountData();
}

}  // namespace folimo
