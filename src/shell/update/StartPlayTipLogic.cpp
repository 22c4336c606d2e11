#include "shell/update/StartPlayTipLogic.h"

#include "framework/log/PicBookDebug.h"
#include "net/entities/UserRightData.h"
#include "net/request/BaseServerResponse.h"
#include "net/session/UserMgr.h"

namespace folimo {

void StartPlayTipLogic::NewLoginReward(const std::string& resultData) {
    const auto envelope = json::ParseAs<BaseServerResponse>(resultData);
    UserRightData rights;
    if (!envelope || envelope->data.is_null() || !FromJson(envelope->data, rights)) {
        PicBookDebug::Log("new-login reward: no rights in the answer");
        return;
    }
    UserMgr::Instance().newRegisterRights = rights;
}

}  // namespace folimo
