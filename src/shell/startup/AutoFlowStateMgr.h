#pragma once

#include <memory>

#include "framework/core/SingletonBase.h"
#include "framework/fsm/StateMachine.h"
#include "net/session/UserDataEntity.h"

namespace folimo {

// The start-up flow: the automatic login from what was saved on the device.
class AutoFlowStateMgr : public SingletonBase<AutoFlowStateMgr> {
public:
    // A new machine over the session's user, in immediate mode, holding CheckLocalUserState.
    void InitAutoFlowStateMgr();
    // Marks the flow as run (AppEnterMgr::enterApp), then runs the automatic login.
    void Start();

    // The one road of every starter (the update answer, the update prompt's close, the
    // opening page's skip): the flow runs at most once per app run. False when it had run.
    static bool EnterOnce();

    std::unique_ptr<StateMachine<UserDataEntity>> stateMachine;
};

}  // namespace folimo
