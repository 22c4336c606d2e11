#pragma once

#include "platform/runtime/Clock.h"
#include "platform/runtime/Component.h"
#include "platform/tasks/Task.h"

namespace folimo {

// The app's entry component: brings the app up once every scene component exists, drives
// the frame scheduler from its frame callbacks, and reports how long the app ran when it
// quits.
class BrenvikStartMgr : public Component {
public:
    // Whole seconds between the two moments, absolute and truncated (a clock set back
    // during the run still gives a run length).
    static int GetSubMinutes(WallClock::TimePoint startTimer, WallClock::TimePoint endTimer);
    void Quit();

    WallClock::TimePoint startTime;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnApplicationQuit() override;

private:
    static Task<> StartSequence();
};

}  // namespace folimo
