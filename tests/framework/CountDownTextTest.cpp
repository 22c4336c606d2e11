/*
 * Runs a countdown beside the Text it writes to and moves the test clock with Advance. The end is
 * given as a UTC moment, which In() derives from the current time, so a test states just the
 * seconds left.
 */
#include "framework/time/CountDownText.h"
#include "platform/ui/Text.h"
#include "support/TestApp.h"

using namespace folimo;
using namespace std::chrono;

namespace {

class CountDown : public test::TestApp {
protected:
    CountDown() {
        Node* node = rt().Scene().CreateChild("timer");
        text = node->AddComponent<Text>();
        // StartTimer is given no Text; the countdown writes to the one on its own node.
        countdown = node->AddComponent<CountDownText>();
    }
    DateTime In(seconds s) { return UtcNow() + s; }

    Text* text;
    CountDownText* countdown;
    int calls = 0;
};

// The steps add up to 90 seconds when zero appears; the callback waits for second 91 and is not
// repeated afterwards.
TEST_F(CountDown, ShowsEachSecondAndCallsBackOneSecondAfterZero) {
    countdown->StartTimer(In(90s), [this] { ++calls; });
    EXPECT_EQ(text->text(), "00:01:30");
    Advance(1.0, 0.1);
    EXPECT_EQ(text->text(), "00:01:29");
    Advance(29.0, 0.1);
    EXPECT_EQ(text->text(), "00:01:00");
    Advance(1.0, 0.1);
    EXPECT_EQ(text->text(), "00:00:59");
    Advance(59.0, 0.1);
    EXPECT_EQ(text->text(), "00:00:00");
    EXPECT_EQ(calls, 0);
    Advance(1.0, 0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(text->text(), "00:00:00");
    Advance(5.0, 0.5);
    EXPECT_EQ(calls, 1);
}

TEST_F(CountDown, WholeDaysAreDroppedAndHoursBorrow) {
    // 25 hours are one day and one hour, and the day is not shown.
    countdown->StartTimer(In(hours(25)), [] {});
    EXPECT_EQ(text->text(), "01:00:00");
    Advance(1.0, 0.25);
    EXPECT_EQ(text->text(), "00:59:59");
}

TEST_F(CountDown, MomentInThePastEndsAtOnce) {
    countdown->StartTimer(In(-5s), [this] { ++calls; });
    EXPECT_EQ(text->text(), "00:00:00");
    // No time has passed, so the callback ran inside StartTimer.
    EXPECT_EQ(calls, 1);
}

TEST_F(CountDown, RestartReplacesTheRunningCountdown) {
    // Had this callback run as well, the total would be 11.
    countdown->StartTimer(In(3s), [this] { calls += 10; });
    countdown->StartTimer(In(2s), [this] { ++calls; });
    Advance(5.0, 0.1);
    EXPECT_EQ(calls, 1);
}

TEST_F(CountDown, DestroyedCountdownNeverCallsBack) {
    countdown->StartTimer(In(2s), [this] { ++calls; });
    Node::Destroy(countdown->node());
    // Four seconds go past the moment the callback was due.
    Advance(4.0, 0.1);
    EXPECT_EQ(calls, 0);
}

}  // namespace
