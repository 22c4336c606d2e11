/*
 * Checks repeating timers by running frames of chosen lengths. RepeaterTime hands a timer to a
 * manager that takes it in on its next pass, and from then on elapsed time, scaled or real,
 * decides when the callback fires. The tests cover a stall, cancelling or registering from inside
 * a callback, and the single manager in the scene.
 */
#include "framework/time/TovinTimer.h"
#include "framework/time/TovinTimerManager.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {

class TovinTimerTest : public test::TestApp {};

TEST_F(TovinTimerTest, LateRepeatingTimerCatchesUpOnePeriodPerFrame) {
    std::vector<std::int64_t> firedAt;
    TovinTimer::RepeaterTime(1.0f, [&] { firedAt.push_back(Time::frameCount()); }, false);
    RunFrames(1, 0.1);  // the manager takes the timer in
    RunFrames(1, 3.5);  // a stall: 3.6 s
    RunFrames(4, 0.01);
    // 3.6 s holds three 1 s periods, paid out one a frame: the stall itself is frame 2, and the
    // short frames 3 and 4 fire the rest.
    EXPECT_EQ(firedAt, (std::vector<std::int64_t>{2, 3, 4}));
}

TEST_F(TovinTimerTest, CancelInsideItsOwnCallbackStopsIt) {
    int calls = 0;
    std::shared_ptr<TovinTimer> timer;
    timer = TovinTimer::RepeaterTime(0.5f, [&] {
        ++calls;
        timer->Cancel();
    }, false);
    Advance(3.0, 0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(timer->IsDone());
}

TEST_F(TovinTimerTest, TimerRegisteredInACallbackStartsNextFrame) {
    std::vector<std::int64_t> innerFrames;
    std::int64_t registeredAt = -1;
    TovinTimer::RepeaterTime(0.1f, [&] {
        // The outer timer keeps repeating, so without this guard a later firing would register
        // another inner timer and move registeredAt.
        if (registeredAt >= 0) return;
        registeredAt = Time::frameCount();
        // Due at once, but taken in only by the next pass.
        TovinTimer::RepeaterTime(0.0f, [&] { innerFrames.push_back(Time::frameCount()); }, false)->isLoop = false;
    }, false);
    RunFrames(4, 0.1);
    ASSERT_FALSE(innerFrames.empty());
    EXPECT_EQ(innerFrames.front(), registeredAt + 1);
}

TEST_F(TovinTimerTest, RealClockTimerIgnoresTimeScale) {
    int scaled = 0, real = 0;
    TovinTimer::RepeaterTime(1.0f, [&] { ++scaled; }, false);
    TovinTimer::RepeaterTime(1.0f, [&] { ++real; }, true);
    Time::SetTimeScale(0);
    Advance(3.05, 0.1);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 3);
}

TEST_F(TovinTimerTest, ManagerIsMadeOnceOnASceneNode) {
    TovinTimer::RepeaterTime(1.0f, [] {}, false);
    TovinTimer::RepeaterTime(1.0f, [] {}, false);
    EXPECT_EQ(rt().Scene().GetComponentsInChildren<TovinTimerManager>().size(), 1u);
    EXPECT_NE(rt().Scene().Find("TimerManager"), nullptr);
}

}  // namespace
