/*
 * Checks that the start component passes the update, late update and fixed update of the frame
 * loop, and a timer, on to the scheduler. The fixture registers one counting action for each, and
 * the tests run frames of a chosen length and compare the counts. An action can be made to throw
 * once, to show how far a fault reaches.
 */
#include <stdexcept>

#include "framework/tick/Tick.h"
#include "platform/runtime/ComponentRegistry.h"
#include "shell/BrenvikStartMgr.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {
struct Counts {
    int update = 0, late = 0, fixed = 0, timer = 0;
    bool throwOnce = false;
    void Update() {
        ++update;
        // The flag is cleared as it is read, so the fault happens once, and the call is counted
        // before it throws.
        if (std::exchange(throwOnce, false)) throw std::runtime_error("fault in an action");
    }
    void Late() { ++late; }
    void Fixed() { ++fixed; }
    void Timer() { ++timer; }
};

class BrenvikStartMgrTest : public test::TestApp {
protected:
    BrenvikStartMgrTest() {
        rt().Scene().CreateChild("Start")->AddComponent(ComponentRegistry::Global().Create("BrenvikStartMgr"));
        Tick::AddUpdate(TickAction::Of<&Counts::Update>(&counts));
        Tick::AddLateUpdate(TickAction::Of<&Counts::Late>(&counts));
        Tick::AddFixUpdate(TickAction::Of<&Counts::Fixed>(&counts));
        Tick::AddCallback(TickAction::Of<&Counts::Timer>(&counts), 0.1, 0, true);
    }
    Counts counts;
};
}  // namespace

TEST_F(BrenvikStartMgrTest, TheFrameLoopDrivesTheScheduler) {
    RunFrames(3, 0.05);
    EXPECT_EQ(counts.update, 3);
    EXPECT_EQ(counts.late, 3);
    // 0.15 / 0.02 is 7.5, and whole steps run, which gives 7. Time left over carries into the next
    // frame; otherwise three frames of two steps would give 6.
    EXPECT_EQ(counts.fixed, 7) << "one per fixed step of 0.02 s in 0.15 s";
    EXPECT_EQ(counts.timer, 1) << "every 0.1 s of real time";
}

TEST_F(BrenvikStartMgrTest, AThrowingActionIsLoggedAndTheSchedulerGoesOn) {
    counts.throwOnce = true;
    RunFrames(1, 0.1);
    EXPECT_TRUE(log.Contains("fault in an action"));
    EXPECT_EQ(counts.timer, 0) << "the rest of that frame's walk was skipped";
    EXPECT_EQ(counts.late, 1) << "the late walk is its own";

    RunFrames(1, 0.1);
    // The action that threw is still registered and runs again, and the timer missed in the frame
    // before now fires.
    EXPECT_EQ(counts.update, 2);
    EXPECT_EQ(counts.timer, 1);
}
