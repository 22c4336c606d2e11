/*
 * Drives the game clock with frames of chosen lengths and compares scaled, unscaled and wall time
 * afterwards. Fixed steps are counted by a component that gathers them between two updates.
 */
#include "support/TestApp.h"

using namespace folimo;

namespace {

// Files the fixed steps since the last Update as one entry per frame. This relies on a frame's
// fixed steps running before its Update.
class FixedCounter : public Component {
public:
    std::vector<int> perFrame;
    int pending = 0;
    double lastFixedDelta = 0;

protected:
    void FixedUpdate() override {
        ++pending;
        // Inside FixedUpdate deltaTime is the fixed step, 0.02, and not the 0.05 of the frame.
        lastFixedDelta = Time::deltaTime();
    }
    void Update() override {
        perFrame.push_back(pending);
        pending = 0;
    }
};

class RuntimeTime : public test::TestApp {};

TEST_F(RuntimeTime, FixedStepsFollowGameTime) {
    auto* c = rt().Scene().CreateChild("f")->AddComponent<FixedCounter>();
    RunFrames(20, 0.05);  // one second
    int total = 0;
    for (int n : c->perFrame) {
        // A frame of 0.05 s holds 2.5 steps of 0.02 s, so it gets 2 or 3 and the remainder carries
        // over; one second gives 50.
        EXPECT_TRUE(n == 2 || n == 3) << n;
        total += n;
    }
    EXPECT_EQ(total, 50);
    EXPECT_DOUBLE_EQ(c->lastFixedDelta, 0.02);
}

TEST_F(RuntimeTime, FramesOfATenthAddUpExactly) {
    RunFrames(15, 0.1);
    EXPECT_EQ(Time::frameCount(), 15);
    EXPECT_DOUBLE_EQ(Time::time(), 1.5);
    EXPECT_DOUBLE_EQ(Time::deltaTime(), 0.1);
}

TEST_F(RuntimeTime, TimeScaleSlowsGameTimeButNotUnscaledTime) {
    Time::SetTimeScale(0.5);
    RunFrames(10, 0.1);
    EXPECT_DOUBLE_EQ(Time::time(), 0.5);
    EXPECT_DOUBLE_EQ(Time::unscaledTime(), 1.0);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 1.0);
    // At scale 0 the frames still run, but game time stays at the 0.5 s reached above.
    Time::SetTimeScale(0);
    RunFrames(10, 0.1);
    EXPECT_DOUBLE_EQ(Time::time(), 0.5);
    EXPECT_DOUBLE_EQ(Time::deltaTime(), 0);
}

TEST_F(RuntimeTime, DeltaTimeIsNotCapped) {
    RunFrames(1, 3.5);
    EXPECT_DOUBLE_EQ(Time::deltaTime(), 3.5);
}

TEST_F(RuntimeTime, WallClockIsSetByTestsAndMovesWithFrames) {
    using namespace std::chrono;
    const auto start = sys_days{year{2026} / 3 / 1} + hours{9};
    wallClock().Set(start);
    wallClock().SetUtcOffset(8 * 3600);
    Advance(2.0, 0.5);
    EXPECT_EQ(rt().wallClock().NowUtc(), start + seconds{2});
    EXPECT_EQ(rt().wallClock().NowLocal(), start + hours{8} + seconds{2});
}

TEST_F(RuntimeTime, AdvanceRunsFramesUntilTheTimeHasPassed) {
    Advance(1.0, 0.3);  // 0.3 0.3 0.3 0.1
    EXPECT_EQ(Time::frameCount(), 4);
    EXPECT_DOUBLE_EQ(Time::unscaledTime(), 1.0);
}

}  // namespace
