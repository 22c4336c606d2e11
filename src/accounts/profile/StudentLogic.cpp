#include "accounts/profile/StudentLogic.h"

#include "framework/log/PicBookDebug.h"
#include "net/api/URLConstants.h"
#include "net/request/BaseServerResponse.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"

namespace folimo {

std::int64_t StudentLogic::SeatId() const {
    const UserMgr& user = UserMgr::Instance();
    if (user.UserLoginType == LoginType::student && user.IsStudentExist()) return user.StudentAccount->id;
    return seatId_ > 0 ? seatId_ : 0;
}

void StudentLogic::StudentBC(HistoryCallback callback) {
    const auto answered = [callback = std::move(callback)](const std::string& text) {
        const auto envelope = json::ParseAs<BaseServerResponse>(text);
        LoginStudentHistoryResData history;
        if (!envelope || envelope->code != 200 || envelope->data.is_null() || !FromJson(envelope->data, history)) {
            PicBookDebug::LogWarning("child history: no usable answer");
            callback(std::nullopt);
            return;
        }
        callback(history);
    };
    NetWorkMgr::Instance()
        .SendDataByGet(std::string(URLConstants::studentHistory), answered, UserMgr::Instance().Token(), "")
        .Forget();
}

Task<> StudentLogic::GetStudentList(bool) {
    PicBookDebug::Log("not built yet: StudentLogic::GetStudentList");
    co_return;
}

Task<> StudentLogic::GetStudentAssignment(bool) {
    PicBookDebug::Log("not built yet: StudentLogic::GetStudentAssignment");
    co_return;
}

void StudentLogic::SetStudentData(const UserDataInfo&) { PicBookDebug::Log("not built yet: StudentLogic::SetStudentData"); }

void StudentLogic::SetUserBabyToNormal() { PicBookDebug::Log("not built yet: StudentLogic::SetUserBabyToNormal"); }

}  // namespace folimo
