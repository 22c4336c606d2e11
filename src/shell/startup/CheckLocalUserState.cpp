/*
 * Picks who the app starts as from what is saved on the device: a parent, else a classroom child,
 * else nobody. Entering the state runs the choice once, after the sound. The two login branches
 * fill the session user first and then hand over to a login logic without waiting for its result;
 * the last branch has nothing to request, so it reports the end of login itself.
 */
#include "shell/startup/CheckLocalUserState.h"

#include <string>

#include "accounts/classroom/StudentLoginLogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/log/PicBookDebug.h"
#include "framework/sound/SoundManager.h"
#include "framework/storage/LocalDataMgr.h"
#include "net/login/LoginAccountLogic.h"
#include "net/session/UserMgr.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

namespace {
constexpr std::string_view kLogoSound = "Sound/v_logo_1";
}  // namespace

void CheckLocalUserState::OnEnter() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClipByPath(kLogoSound, false, 1, nullptr);
    AutoLogin();
}

void CheckLocalUserState::AutoLogin() {
    auto& local = LocalDataMgr::Instance();
    auto& user = UserMgr::Instance();
    const auto account = local.GetLocalUserLoginData();
    const auto child = local.GetStudentAccount();
    // The parent is tested first and the branch returns, so a device holding both records never
    // reaches the child's.
    if (account) {
        PicBookDebug::Log("automatic login: the saved parent");
        user.SetAccountData(*account, nullptr);
        if (auto* login = LogicMgr::Instance().GetLogicObjectByType<LoginAccountLogic>()) login->LoginAccountAuto();
        if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->EnterHome(AmplitudeEventName::ByAutoEnter);
        return;
    }
    if (child && child->IsStudentExist()) {
        PicBookDebug::Log("automatic login: the saved classroom child");
        user.SetStudentAccount(*child);
        const std::string classCode = local.GetClassCode();
        if (auto* classroom = LogicMgr::Instance().GetLogicObjectByType<StudentLoginLogic>())
            classroom->SeatSelect(std::to_string(child->id), classCode).Forget();
        return;
    }
    PicBookDebug::Log("automatic login: nothing saved");
    // Set before the event goes out, so that a listener reading the session finds the type already
    // settled.
    user.UserLoginType = LoginType::none;
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::PostLoginOver);
}

}  // namespace folimo
