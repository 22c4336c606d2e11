/*
 * Asks the server for the user's check-in status and puts it into the shared SignManager. The
 * answer passes through an envelope check and is then read into a small local entity, so a bad
 * reply never touches the shared state.
 */
#include "engagement/sign/SginLogic.h"

#include <string>

#include "engagement/sign/SignManager.h"
#include "framework/log/PicBookDebug.h"
#include "framework/storage/CommonConstance.h"
#include "net/api/URLConstants.h"
#include "net/request/BaseServerResponse.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "platform/json/Entity.h"

namespace folimo {

namespace {
struct FirstPageSignState {
    int checkinStatus = 0;
};
FOLIMO_ENTITY(FirstPageSignState, checkinStatus)
}  // namespace

void SginLogic::PostFirstPageSignState(std::function<void()> callback) {
    const UserMgr& user = UserMgr::Instance();
    const json::Json body{{"userId", user.UserEntity.UserID}};
    const auto answered = [callback = std::move(callback)](const std::string& text) {
        const auto envelope = text.empty() ? std::nullopt : json::ParseAs<BaseServerResponse>(text);
        FirstPageSignState state;
        // The order matters: the envelope must exist before its code and data are read, and
        // FromJson fills state last.
        if (!envelope || envelope->code != ErrorCodeConstants::Success || envelope->data.is_null() ||
            !FromJson(envelope->data, state)) {
            PicBookDebug::Log("check-in status: no usable answer");
            return;
        }
        // Stored before the callback runs, so the callback can already read the new status from
        // SignManager.
        SignManager::Instance().checkinStatus = state.checkinStatus;
        if (callback) callback();
    };
    NetWorkMgr::Instance()
        .SendDataByPost(body.dump(), std::string(URLConstants::FirstPageStateApi), answered, user.Token(), "")
        .Forget();
}

}  // namespace folimo
