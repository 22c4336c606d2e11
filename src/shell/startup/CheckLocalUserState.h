#pragma once

#include "framework/fsm/IState.h"
#include "net/session/UserDataEntity.h"

namespace folimo {

// The one state of the start-up flow: logs in whoever was saved on the device.
class CheckLocalUserState : public IState<UserDataEntity> {
public:
    using IState::IState;

    // The logo sound, then AutoLogin.
    void OnEnter() override;
    void OnExecute() override {}
    void OnExit() override {}
    void OnDestroy() override {}
    void OnUpdate() override {}

    // A saved parent login, else a saved classroom child, else nobody (the opening page
    // then offers the role choice). Sends its requests and returns at once.
    void AutoLogin();
};

}  // namespace folimo
