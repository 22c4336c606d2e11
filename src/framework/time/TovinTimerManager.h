#pragma once

#include <memory>
#include <vector>

#include "framework/time/TovinTimer.h"
#include "platform/runtime/Component.h"

namespace folimo {

// Runs the registered timers once per frame, in registration order.
class TovinTimerManager : public Component {
public:
    // The manager of the scene, created on a node "TimerManager" when there is none.
    static TovinTimerManager& InitTovinTimerManager();
    static TovinTimerManager* Instance();

    void RegisterTimer(std::shared_ptr<TovinTimer> timer);

    bool InBackGround = false;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    // Timers stand still while the app is in the background.
    void OnApplicationPause(bool pause) override { InBackGround = pause; }

private:
    std::vector<std::shared_ptr<TovinTimer>> _timers;
    std::vector<std::shared_ptr<TovinTimer>> _timersToAdd;
};

}  // namespace folimo
