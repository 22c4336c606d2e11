/*
 * Tests coroutine tasks that frames resume: waits by time, frame count, condition and thread, and
 * the way cancellation and exceptions travel. A body runs at once up to its first wait, and later
 * frames carry it on. It reports through pointers to the test's locals, which must live as long as
 * the task may write to them. Forget detaches a task, so an exception that leaves it goes to the
 * log and not to a caller. The teardown cases end a Runtime with tasks still waiting.
 */
#include <atomic>
#include <stdexcept>
#include <thread>

#include "platform/tasks/Awaiters.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {

class Tasks : public test::TestApp {};

Task<> DelayThenMark(double seconds, bool unscaled, std::int64_t* resumedAt) {
    co_await Delay(seconds, unscaled);
    *resumedAt = Time::frameCount();
}

TEST_F(Tasks, DelayResumesInTheFrameItsTimeIsReached) {
    std::int64_t at = -1;
    DelayThenMark(1.5, false, &at).Forget();
    // Game time is now 1.4 s, one frame short of 1.5. The fifteenth frame reaches it, and the body
    // resumes in that same frame.
    RunFrames(14, 0.1);
    EXPECT_EQ(at, -1);
    RunFrames(1, 0.1);
    EXPECT_EQ(at, 15);
}

TEST_F(Tasks, ZeroTimeScaleHoldsScaledDelaysOnly) {
    std::int64_t scaled = -1, unscaled = -1;
    DelayThenMark(0.5, false, &scaled).Forget();
    DelayThenMark(0.5, true, &unscaled).Forget();
    // Set after both delays have begun. The scaled one makes no progress, while the unscaled one
    // is over after 0.5 / 0.1 = 5 frames.
    Time::SetTimeScale(0);
    RunFrames(20, 0.1);
    EXPECT_EQ(scaled, -1);
    EXPECT_EQ(unscaled, 5);
}

// Shows through its destructor that a coroutine's locals were destroyed, whether the body ended
// normally, threw or was torn down while waiting.
struct Guard {
    bool* destroyed;
    ~Guard() { *destroyed = true; }
};

Task<> CancellableChild(CancellationToken ct, bool* bodyRan, bool* localsDestroyed) {
    Guard g{localsDestroyed};
    // Cancellation comes out of this wait as an OperationCanceledException, so the line below is
    // skipped and the guard is destroyed as the body unwinds.
    co_await Delay(1.0, ct);
    *bodyRan = true;
}

Task<> Parent(CancellationToken ct, bool* bodyRan, bool* localsDestroyed, bool* parentSawCancel) {
    try {
        co_await CancellableChild(ct, bodyRan, localsDestroyed);
    } catch (const OperationCanceledException&) {
        *parentSawCancel = true;
    }
}

TEST_F(Tasks, CancelledDelayUnwindsTheBodyAndReachesTheParent) {
    CancellationTokenSource cts;
    bool bodyRan = false, destroyed = false, parentSaw = false;
    Parent(cts.Token(), &bodyRan, &destroyed, &parentSaw).Forget();
    RunFrames(3, 0.1);
    // Cancelled 0.3 s into a delay of 1 s. The 2 s that follow would be enough for the delay to
    // run out, so bodyRan staying false shows that the wait is gone.
    cts.Cancel();
    RunFrames(20, 0.1);
    EXPECT_FALSE(bodyRan);
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(parentSaw);
    EXPECT_TRUE(log.Errors().empty()) << log.All();
}

TEST_F(Tasks, CancellationOfADetachedTaskIsNotAnError) {
    CancellationTokenSource cts;
    bool bodyRan = false, destroyed = false;
    CancellableChild(cts.Token(), &bodyRan, &destroyed).Forget();
    // Nobody awaits this task, so the exception has no handler to reach; for a cancellation that
    // is an ordinary end and not a logged error.
    cts.Cancel();
    RunFrames(2);
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(log.Errors().empty()) << log.All();
}

Task<> CountChecks(int* checks, bool* done) {
    co_await WaitUntil([checks] { return ++*checks >= 4; });
    *done = true;
}

TEST_F(Tasks, WaitUntilTestsOncePerFrame) {
    // The condition is tested once when the wait begins and then once per frame: 1, then 3 after
    // two frames. The fourth test returns true and is the last.
    int checks = 0;
    bool done = false;
    CountChecks(&checks, &done).Forget();
    EXPECT_EQ(checks, 1);  // at the wait itself
    RunFrames(2);
    EXPECT_EQ(checks, 3);
    EXPECT_FALSE(done);
    RunFrames(1);
    EXPECT_TRUE(done);
    RunFrames(3);
    EXPECT_EQ(checks, 4);
}

// The condition throws at its second test, in a frame.
Task<> WaitOnThrowingCondition(int* checks, std::string* caught) {
    const auto condition = [checks]() -> bool {
        if (++*checks == 2) throw std::runtime_error("sensor gone");
        return false;
    };
    try {
        co_await WaitUntil(condition);
    } catch (const std::runtime_error& e) {
        *caught = e.what();
    }
}

TEST_F(Tasks, AThrowingWaitConditionResumesTheBodyWithItsExceptionOnce) {
    int checks = 0;
    std::string caught;
    WaitOnThrowingCondition(&checks, &caught).Forget();
    RunFrames(3);
    EXPECT_EQ(caught, "sensor gone");
    EXPECT_EQ(checks, 2) << "never tested again";
    EXPECT_EQ(rt().Tasks().PendingCount(), 0u);
}

Task<> HopThreads(std::thread::id* worker, std::thread::id* back, std::int64_t* backFrame) {
    co_await SwitchToThreadPool();
    *worker = std::this_thread::get_id();
    co_await SwitchToMainThread();
    *back = std::this_thread::get_id();
    *backFrame = Time::frameCount();
}

TEST_F(Tasks, ThreadPoolAndBackToTheMainThreadInALaterFrame) {
    std::thread::id worker, back;
    std::int64_t backFrame = -1;
    HopThreads(&worker, &back, &backFrame).Forget();
    // The pool thread needs real time, so each round sleeps 1 ms, and the loop gives up after 500.
    // backFrame is written last and on the main thread, so once it is set both thread ids are
    // there to read.
    for (int i = 0; i < 500 && backFrame < 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        RunFrames(1);
    }
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_EQ(back, std::this_thread::get_id());
    EXPECT_GE(backFrame, 1);
}

Task<int> FailLater() {
    // Waiting first makes the exception come while a frame resumes the body, and not inside the
    // call that creates the task.
    co_await NextFrame();
    throw std::runtime_error("child failed");
}

Task<> AwaitFailure(std::string* seen) {
    try {
        co_await FailLater();
    } catch (const std::runtime_error& e) {
        *seen = e.what();
    }
}

TEST_F(Tasks, AwaitedExceptionReachesTheAwaiter) {
    std::string seen;
    AwaitFailure(&seen).Forget();
    RunFrames(2);
    EXPECT_EQ(seen, "child failed");
    EXPECT_TRUE(log.Errors().empty()) << log.All();
}

TEST_F(Tasks, DetachedExceptionIsLoggedAndFramesGoOn) {
    FailLater().Forget();
    RunFrames(1);
    EXPECT_TRUE(log.Contains("child failed"));
    std::int64_t at = -1;
    // A second task, started after the failure, shows that waits are still resumed.
    DelayThenMark(0.05, false, &at).Forget();
    RunFrames(5);
    EXPECT_GT(at, 0);
}

Task<> Steps(int* step) {
    co_await NextFrame();
    *step = 1;
    co_await DelayFrames(2);
    *step = 2;
}

TEST_F(Tasks, DroppedTaskKeepsRunningToTheEnd) {
    // The Task object is gone before the first frame runs, yet the coroutine goes on: dropping it
    // neither cancels nor stops the body. One frame reaches step 1 and two more reach step 2.
    int step = 0;
    { Task<> dropped = Steps(&step); }
    RunFrames(1);
    EXPECT_EQ(step, 1);
    RunFrames(2);
    EXPECT_EQ(step, 2);
}

Task<int> Value(int v) {
    co_await NextFrame();
    co_return v;
}

Task<> Sum(int* out) {
    std::vector<Task<int>> parts;
    parts.push_back(Value(2));
    parts.push_back(Value(3));
    // Both parts began when they were created, so their waits end in the same frame and a single
    // frame is enough for 2 + 3 = 5. Run one after the other they would need two.
    auto values = co_await WhenAll(std::move(parts));
    *out = values[0] + values[1];
}

TEST_F(Tasks, WhenAllGathersResults) {
    int out = 0;
    Sum(&out).Forget();
    RunFrames(1);
    EXPECT_EQ(out, 5);
}

// A component that waits each frame on its destroy token.
class Waiter : public Component {
public:
    int* resumed = nullptr;

protected:
    void Start() override { Loop(this).Forget(); }

private:
    // Static, and it copies the token and the counter pointer before its first wait, so the loop
    // does not touch the component afterwards. The component may be destroyed while the loop is
    // suspended.
    static Task<> Loop(Waiter* self) {
        auto ct = self->destroyCancellationToken();
        int* counter = self->resumed;
        for (;;) {
            co_await NextFrame(ct);
            ++*counter;  // never reached once self is gone
        }
    }
};

TEST_F(Tasks, DestroyedComponentIsNeverResumedInto) {
    int resumed = 0;
    Node* n = rt().Scene().CreateChild("waiter");
    // Loop copies this pointer when Start runs, so it has to be set before then; it is set here
    // before any frame has run.
    n->AddComponent<Waiter>()->resumed = &resumed;
    RunFrames(3);
    const int before = resumed;
    EXPECT_GT(before, 0);
    Node::Destroy(n);
    RunFrames(3);
    EXPECT_EQ(resumed, before);
}

Task<> EndOfFrameOrder(std::vector<std::string>* order) {
    co_await EndOfFrame();
    order->push_back("end of frame");
}

TEST_F(Tasks, EndOfFrameRunsAfterLateUpdate) {
    struct Late : Component {
        std::vector<std::string>* order = nullptr;
        void LateUpdate() override { order->push_back("late update"); }
    };
    std::vector<std::string> order;
    rt().Scene().CreateChild("late")->AddComponent<Late>()->order = &order;
    // The task is already waiting when the frame begins, and still its line comes after the
    // component's.
    EndOfFrameOrder(&order).Forget();
    RunFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"late update", "end of frame"}));
}

Task<> ForeverWaiting(bool* unwound) {
    Guard g{unwound};
    // This condition never becomes true, so only the end of the Runtime can destroy the guard.
    co_await WaitUntil([] { return false; });
}

TEST(TaskTeardown, RuntimeEndedWithSuspendedTasksUnwindsThem) {
    test::TempDir dir;
    // Declared outside the Runtime's scope, because the guard writes to it while the Runtime is
    // torn down.
    bool unwound = false;
    {
        Runtime rt(RuntimeOptions::ForTests(dir.path()));
        ForeverWaiting(&unwound).Forget();
        rt.RunFrames(2);
    }
    EXPECT_TRUE(unwound);  // and the sanitizer build sees no leak
}

}  // namespace

namespace {

Task<> WaitOnShared(std::shared_ptr<int> shared) {
    // As a named local, the condition stays in the coroutine's frame next to the copy that the
    // wait holds, so teardown has two captured pointers to release.
    auto ready = [shared] { return *shared > 0; };
    co_await WaitUntil(ready);
}

TEST(TaskTeardown, CancelledWaitReleasesWhatItsConditionHoldsOnce) {
    test::TempDir dir;
    auto shared = std::make_shared<int>(0);
    {
        Runtime rt(RuntimeOptions::ForTests(dir.path()));
        WaitOnShared(shared).Forget();
        EXPECT_EQ(shared.use_count(), 4);  // here, the parameter, the named condition and its copy in the wait
    }
    // Only the test's own pointer is left. A higher count would mean that a copy was never
    // released, a lower one that a copy was released twice.
    EXPECT_EQ(shared.use_count(), 1);
}

}  // namespace
