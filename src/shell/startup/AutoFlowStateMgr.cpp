/*
 * Starts the app's start-up flow: it builds a state machine over the current user's entity and
 * enters CheckLocalUserState. Start sets the enterApp mark, and EnterOnce does nothing but log
 * once that mark is set.
 */
#include "shell/startup/AutoFlowStateMgr.h"

#include "framework/log/PicBookDebug.h"
#include "net/session/UserMgr.h"
#include "shell/app/AppEnterMgr.h"
#include "shell/startup/CheckLocalUserState.h"

namespace folimo {

void AutoFlowStateMgr::InitAutoFlowStateMgr() {
    stateMachine = std::make_unique<StateMachine<UserDataEntity>>(UserMgr::Instance().UserEntity);
    stateMachine->changeType = StateChangeType::Immediately;
    stateMachine->AddState(std::make_shared<CheckLocalUserState>(*stateMachine));
}

void AutoFlowStateMgr::Start() {
    AppEnterMgr::instance().enterApp = true;
    // Covers a Start without EnterOnce; the state must be added before ChangeState asks for it.
    if (!stateMachine) InitAutoFlowStateMgr();
    stateMachine->ChangeState<CheckLocalUserState>();
}

bool AutoFlowStateMgr::EnterOnce() {
    if (AppEnterMgr::instance().enterApp) {
        PicBookDebug::Log("start-up flow: already run");
        return false;
    }
    auto& flow = Instance();
    flow.InitAutoFlowStateMgr();
    flow.Start();
    return true;
}

}  // namespace folimo
