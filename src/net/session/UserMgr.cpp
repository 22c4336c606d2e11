#include "net/session/UserMgr.h"

namespace folimo {

std::string UserMgr::GetCreatTime() const {
    return UserInfoNew && UserInfoNew->createTime ? *UserInfoNew->createTime : std::string();
}

}  // namespace folimo
