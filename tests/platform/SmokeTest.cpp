/*
 * Checks in one pass that a task can await a child, take its result and then wait out a delay.
 */
#include "support/TestApp.h"
#include "platform/tasks/Awaiters.h"

using namespace folimo;

namespace {
Task<int> Child() { co_await NextFrame(); co_return 7; }
Task<> Parent(int* out) { *out = co_await Child(); co_await Delay(0.5); *out += 1; }
}

class Smoke : public test::TestApp {};
TEST_F(Smoke, Runs) {
    int v = 0;
    Parent(&v);
    RunFrames(1, 0.1);
    EXPECT_EQ(v, 7);
    RunFrames(5, 0.1);
    EXPECT_EQ(v, 8);
}
