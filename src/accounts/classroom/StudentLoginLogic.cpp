#include "accounts/classroom/StudentLoginLogic.h"

#include "framework/log/PicBookDebug.h"
#include "framework/storage/LocalDataMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "net/session/UserMgr.h"

namespace folimo {

void StudentLoginLogic::StudentAccountLogOut() {
    ClassExtent::closeUI(this, UILayoutConstants::StudentAccountMainUIName, false);
    ClassExtent::closeUI(this, UILayoutConstants::StudnetNoClassTipUIName, false);
    auto& user = UserMgr::Instance();
    if (user.UserLoginType == LoginType::student) {
        user.UserLoginType = LoginType::none;
        LocalDataMgr::Instance().DeleteStudentAccountData();
        user.StudentAccount.reset();
    }
    PicBookDebug::Log("not built yet: StudentLoginLogic classroom state");
}

Task<> StudentLoginLogic::SeatSelect(std::string, std::string) {
    PicBookDebug::Log("not built yet: StudentLoginLogic::SeatSelect");
    co_return;
}

Task<> StudentLoginLogic::GetStudengAssigment() {
    PicBookDebug::Log("not built yet: StudentLoginLogic::GetStudengAssigment");
    co_return;
}

}  // namespace folimo
