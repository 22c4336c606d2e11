/*
 * Exercises the frame scheduler: lists of actions run on each walk, and timed callbacks run by
 * Update after the update list. Named probes register themselves and write to a shared trace, so a
 * test can compare the exact order within one frame and the number of runs over many. Most tests
 * change the registrations from inside a running action, where slots are freed, reused or moved
 * while the walk is under way. A frame must move the clock before updating, because timed
 * callbacks measure elapsed time.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/tick/Tick.h"
#include "framework/tick/TickState.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {
using Trace = std::vector<std::string>;

// An action with a name that records its runs; `also` is what it does besides.
struct Probe {
    std::string name;
    Trace* trace = nullptr;
    std::function<void()> also;
    int runs = 0;

    void Run() {
        // Counted and traced before the extra step, so that step can test for the first run, and a
        // run that throws is still recorded.
        ++runs;
        if (trace) trace->push_back(name);
        if (also) also();
    }
    // An action is matched by its target, so a fresh one made from the same probe finds the
    // earlier registration for removal.
    TickAction Action() { return TickAction::Of<&Probe::Run>(this); }
};

class TickTest : public test::TestApp {
protected:
    // A frame as the app runs it: time moves, then the scheduler's update.
    void Frame(double dt = 1.0 / 60.0) {
        RunFrames(1, dt);
        Tick::Update();
    }
    Trace FrameTrace(double dt = 1.0 / 60.0) {
        // Cleared first, so the result holds this frame's runs alone.
        trace.clear();
        Frame(dt);
        return trace;
    }
    Probe& MakeProbe(std::string name) {
        // Held by pointer because registered actions keep the probe's address, which must not move
        // when the vector grows.
        probes.push_back(std::make_unique<Probe>());
        probes.back()->name = std::move(name);
        probes.back()->trace = &trace;
        return *probes.back();
    }
    TickState& state() { return RuntimeStatic<TickState>::Get(); }

    Trace trace;
    std::vector<std::unique_ptr<Probe>> probes;
};
}  // namespace

TEST_F(TickTest, AnActionThatRemovesItselfRunsOnceAndTheNextStillRuns) {
    // With five freed slots ahead of it, the removal frees three quarters of the list,
    // which shrinks under the walk and drops the running action's own slot.
    struct Case { const char* name; int freedAhead; int countAfter; };
    // countAfter counts slots, not live actions: two actions stay live in both cases. In the
    // second, 5 + 3 registrations fill eight slots, and the self-removal makes six of them free,
    // which is three quarters.
    constexpr Case kCases[] = {{"plain list", 0, 4}, {"list shrinks under the walk", 5, 4}};
    for (const Case& c : kCases) {
        // The restart drops the old registrations before the probes they point to are destroyed.
        TestApp::Restart();
        probes.clear();
        std::vector<Probe*> ahead;
        for (int i = 0; i < c.freedAhead; ++i) ahead.push_back(&MakeProbe("pad"));
        // A lambda, so its captures live in the registration it removes.
        const auto self = TickAction::Bind(this, 1, [this, name = std::string("A, captured by value")] {
            // Owner and number identify a bound action, so an empty function is enough to name the
            // one to remove.
            Tick::RemoveUpdate(TickAction::Bind(this, 1, {}));
            // Reads a capture after the removal, which works only if the callable outlives its own
            // registration until it returns. The first letter, "A", is what the trace expects.
            trace.push_back(name.substr(0, 1));
        });
        Probe& b = MakeProbe("B");
        Probe& tail = MakeProbe("C");
        for (Probe* p : ahead) Tick::AddUpdate(p->Action());
        Tick::AddUpdate(self);
        for (Probe* p : {&b, &tail}) Tick::AddUpdate(p->Action());
        for (Probe* p : ahead) Tick::RemoveUpdate(p->Action());

        EXPECT_EQ(FrameTrace(), (Trace{"A", "B", "C"})) << c.name;
        EXPECT_EQ(state()._updateList.Count(), c.countAfter) << c.name;
        EXPECT_EQ(FrameTrace(), (Trace{"B", "C"})) << c.name;
    }
}

TEST_F(TickTest, ActionsRegisteredDuringTheWalkRunFromTheNextFrame) {
    Probe& first = MakeProbe("first");
    std::vector<Probe*> added;
    for (int i = 0; i < 20; ++i) added.push_back(&MakeProbe("new" + std::to_string(i)));
    first.also = [&] {
        // Guarded by the run count, so the second frame adds nothing and each new probe is
        // expected to have run exactly once.
        if (first.runs == 1)
            for (Probe* p : added) Tick::AddUpdate(p->Action());
    };
    Tick::AddUpdate(first.Action());

    EXPECT_EQ(FrameTrace(), Trace{"first"});
    Frame();
    for (Probe* p : added) EXPECT_EQ(p->runs, 1) << p->name;
    EXPECT_EQ(first.runs, 2);
}

TEST_F(TickTest, RegisteringTwiceRegistersOnceInEachList) {
    struct List {
        const char* name;
        void (*add)(const TickAction&);
        void (*remove)(const TickAction&);
        void (*walk)();
    };
    const List kLists[] = {{"update", Tick::AddUpdate, Tick::RemoveUpdate, Tick::Update},
                           {"late update", Tick::AddLateUpdate, Tick::RemoveLateUpdate, Tick::LateUpdate},
                           {"fixed update", Tick::AddFixUpdate, Tick::RemoveFixUpdate, Tick::FixedUpdate}};
    for (const List& list : kLists) {
        Probe& p = MakeProbe(list.name);
        list.add(p.Action());
        // Were this second registration kept, the walk below would count two runs.
        list.add(p.Action());
        list.walk();
        EXPECT_EQ(p.runs, 1) << list.name;
        list.remove(p.Action());
        list.walk();
        EXPECT_EQ(p.runs, 1) << list.name << ": one removal removes it";
    }
}

TEST_F(TickTest, ATimedCallbackFiresAtMostOncePerFrameByRealTime) {
    struct Case { const char* name; double dt; int frames; double timeScale; int fired; };
    // Twenty frames of 0.5 s make 10 s, hence five firings at a 2 s interval. Three frames of 3 s
    // make 9 s, which holds four intervals, yet three firings are expected: a frame fires once and
    // does not catch up.
    constexpr Case kCases[] = {
        {"every 2 s over 10 s", 0.5, 20, 1.0, 5},
        {"frames longer than the interval", 3.0, 3, 1.0, 3},
        {"real time ignores the time scale", 0.5, 20, 0.0, 5},
    };
    for (const Case& c : kCases) {
        TestApp::Restart();
        Probe& p = MakeProbe("timer");
        Time::SetTimeScale(c.timeScale);
        // The arguments are the interval in seconds, the number of firings with 0 for no limit,
        // and whether real time is used.
        Tick::AddCallback(p.Action(), 2, 0, true);
        for (int i = 0; i < c.frames; ++i) Frame(c.dt);
        EXPECT_EQ(p.runs, c.fired) << c.name;
    }
}

TEST_F(TickTest, AScaledCallbackNeverFiresWhileTimeStands) {
    Probe& scaled = MakeProbe("scaled");
    Time::SetTimeScale(0);
    Tick::AddCallback(scaled.Action(), 1, 0, false);
    for (int i = 0; i < 20; ++i) Frame(0.5);
    EXPECT_EQ(scaled.runs, 0);

    Time::SetTimeScale(1);
    // Two scaled seconds at a 1 s interval give two firings; the 10 s spent at scale zero are not
    // made up.
    for (int i = 0; i < 4; ++i) Frame(0.5);
    EXPECT_EQ(scaled.runs, 2);
}

TEST_F(TickTest, AOneShotFiresOnTheNextUpdateAndEnds) {
    Probe& once = MakeProbe("once");
    const int id = Tick::AddCallback(once.Action(), 0, 1, true);
    // This one is due after 100 s, so it cannot fire here; it exists to show that two live
    // schedules get different ids.
    EXPECT_NE(Tick::AddCallback(MakeProbe("other").Action(), 100, 1, true), id);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(once.runs, 1);
}

TEST_F(TickTest, RemoveCallbackEndsTheLiveScheduleLastInListOrder) {
    Probe& f = MakeProbe("f");
    Probe& g = MakeProbe("g");
    Tick::AddCallback(g.Action(), 0, 1, true);  // slot 0, ends after its first firing
    Tick::AddCallback(f.Action(), 0, 0, true);  // slot 1, every frame
    Frame();
    ASSERT_EQ(f.runs, 1);

    // The newer schedule takes the freed slot 0, ahead of the older one.
    Tick::AddCallback(f.Action(), 100, 0, true);
    // Two schedules now share this action: the 100 s one in slot 0 and the every-frame one in slot
    // 1. A single removal takes the one in the later slot, whatever its age.
    Tick::RemoveCallback(f.Action());
    Frame();
    EXPECT_EQ(f.runs, 1) << "the every-frame schedule, last in the list, was removed";

    // A finished schedule is no longer live: the new one is what goes.
    Probe& h = MakeProbe("h");
    Tick::AddCallback(h.Action(), 0, 1, true);
    Frame();
    ASSERT_EQ(h.runs, 1);
    Tick::AddCallback(h.Action(), 0, 0, true);
    Tick::RemoveCallback(h.Action());
    // Had the removal been spent on the finished schedule, the new one would fire now and the
    // count would be 2.
    Frame();
    EXPECT_EQ(h.runs, 1);
}

TEST_F(TickTest, ACallbackThatEndsItsOwnScheduleLeavesAReusedSlotAlone) {
    Probe& f = MakeProbe("f");
    Probe& next = MakeProbe("next");
    f.also = [&] {
        // Ends the schedule from within its last permitted firing. Whatever the scheduler does
        // once the action returns must not count against the slot's new owner, or next would lose
        // its one firing.
        Tick::RemoveCallback(f.Action());
        Tick::AddCallback(next.Action(), 0, 1, true);  // takes the slot just freed
    };
    Tick::AddCallback(f.Action(), 0, 1, true);

    EXPECT_EQ(FrameTrace(), Trace{"f"});
    EXPECT_EQ(FrameTrace(), Trace{"next"}) << "the new schedule starts untouched: it fires once";
    EXPECT_EQ(FrameTrace(), Trace{});
}

TEST_F(TickTest, AThrowingActionEndsTheFrameAndEverythingRunsAgainNextFrame) {
    Probe& a = MakeProbe("A");
    Probe& thrower = MakeProbe("T");
    Probe& b = MakeProbe("B");
    Probe& timer = MakeProbe("timer");
    thrower.also = [&] {
        // Faults on the first run only, so the following frame can show that the thrower is still
        // registered.
        if (thrower.runs == 1) throw std::runtime_error("fault");
    };
    for (Probe* p : {&a, &thrower, &b}) Tick::AddUpdate(p->Action());
    Tick::AddCallback(timer.Action(), 0, 0, true);

    // The clock is moved apart from the update, so that the expected exception can come from the
    // scheduler alone.
    RunFrames(1);
    trace.clear();
    EXPECT_THROW(Tick::Update(), std::runtime_error);
    EXPECT_EQ(trace, (Trace{"A", "T"})) << "neither the rest of the list nor the timed callbacks ran";

    EXPECT_EQ(FrameTrace(), (Trace{"A", "T", "B", "timer"}));
}
