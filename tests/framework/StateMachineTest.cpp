/*
 * Checks the state machine by having its states and its change callback write into one shared
 * journal, whose exact lines then show which calls happened and in what order. The fixture
 * registers two states; a third type stays unregistered for the failed lookups. Changes are tried
 * in both modes: applied inside the call, or queued until Update, which then also updates the
 * current state. The remaining tests cover destruction, an enter that throws and the texts of the
 * errors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/fsm/StateMachine.h"

using namespace folimo;

namespace folimo {

struct Journal {
    std::vector<std::string> lines;
};

// Writes each call into the context's journal as "<name> <call>".
class Recording : public IState<Journal> {
public:
    Recording(StateMachine<Journal>& machine, std::string name) : IState(machine), name_(std::move(name)) {}
    void OnEnter() override {
        Note("enter");
        // Thrown after the note, so the journal still proves that the enter was reached.
        if (throwOnEnter) throw std::runtime_error("enter failed");
    }
    void OnExecute() override { Note("execute"); }
    void OnExit() override { Note("exit"); }
    void OnDestroy() override { Note("destroy"); }
    void OnUpdate() override { Note("update"); }
    bool throwOnEnter = false;

private:
    void Note(const char* what) { context().lines.push_back(name_ + " " + what); }
    std::string name_;
};

// The machine finds states by type, so each name needs a class of its own. They sit in folimo
// rather than the unnamed namespace because the expected error texts spell them with that prefix,
// as in "folimo::B".
class A : public Recording {
public:
    explicit A(StateMachine<Journal>& m) : Recording(m, "A") {}
};
class B : public Recording {
public:
    explicit B(StateMachine<Journal>& m) : Recording(m, "B") {}
};
// Not added by the fixture, so looking it up must fail.
class X : public Recording {
public:
    explicit X(StateMachine<Journal>& m) : Recording(m, "X") {}
};

}  // namespace folimo

namespace {

class Machine : public ::testing::Test {
protected:
    Machine() {
        machine.AddState(a);
        machine.AddState(b);
        // Runs after the new state's enter. Whatever is not a is reported as B, which holds while
        // just these two are registered.
        machine.stateChange = [this](StateMachine<Journal>& m) {
            journal.lines.push_back(std::string("changed to ") + (m.currentState() == a.get() ? "A" : "B"));
        };
    }
    // Declaration order matters: the machine refers to the journal and the states refer to the
    // machine, so each must be built after, and destroyed before, what it refers to.
    Journal journal;
    StateMachine<Journal> machine{journal};
    std::shared_ptr<A> a = std::make_shared<A>(machine);
    std::shared_ptr<B> b = std::make_shared<B>(machine);
};

// Turns the exception into its message so that a test can compare text. The placeholder makes a
// missing throw fail with a readable difference; something not derived from std::exception passes
// through.
std::string ThrownBy(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

TEST_F(Machine, ImmediateChangesEnterBeforeReturningAndReEnterTheCurrentState) {
    machine.changeType = StateChangeType::Immediately;
    machine.ChangeState<A>();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"A enter", "changed to A"}));
    machine.ChangeState(typeid(A));
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"A enter", "changed to A", "A exit", "A enter", "changed to A"}));
    EXPECT_EQ(machine.currentState(), a.get());
}

TEST_F(Machine, QueuedChangesApplyInOrderAtUpdateAndDropAChangeToTheCurrentState) {
    machine.ChangeState<A>();
    machine.ChangeState<B>();
    EXPECT_TRUE(journal.lines.empty()) << "nothing before Update";
    // One Update drains both changes, so A is entered and left without an update of its own, and B
    // is updated in the same call.
    machine.Update();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"A enter", "changed to A", "A exit", "B enter", "changed to B",
                                                       "B update"}));
    journal.lines.clear();
    machine.ChangeState<B>();
    machine.Update();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"B update"})) << "B is not re-entered";
    journal.lines.clear();
    machine.Execute();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"B execute"}));
}

TEST_F(Machine, DestroyCallsEveryStateAndKeepsTheCurrentOne) {
    machine.changeType = StateChangeType::Immediately;
    machine.ChangeState<B>();
    B* current = b.get();
    // With the fixture's references gone, the machine alone keeps the states alive; the raw
    // pointer remains for comparing identity.
    a.reset();
    b.reset();
    journal.lines.clear();
    machine.Destroy();
    EXPECT_EQ(journal.lines.size(), 2u);
    // Counted rather than compared as a list, which leaves the order of the destroy calls open.
    EXPECT_EQ(std::ranges::count(journal.lines, "A destroy") + std::ranges::count(journal.lines, "B destroy"), 2);
    EXPECT_EQ(machine.currentState(), current) << "still current, and still alive";
    machine.Update();
    EXPECT_EQ(journal.lines.back(), "B update");
    EXPECT_EQ(ThrownBy([&] { machine.ChangeState<B>(); }), "Can't Find State folimo::B") << "the map is empty";
}

TEST_F(Machine, AThrowingEnterLeavesItsStateCurrentAndReachesTheCaller) {
    machine.changeType = StateChangeType::Immediately;
    a->throwOnEnter = true;
    // The state becomes current before its enter runs and the change is reported after it, so a
    // throw in between leaves A current and unreported.
    EXPECT_EQ(ThrownBy([&] { machine.ChangeState<A>(); }), "enter failed");
    EXPECT_EQ(machine.currentState(), a.get());
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"A enter"})) << "no change reported";
}

TEST_F(Machine, ProgrammingErrorsThrowWithTheirMessages) {
    // A different object of a registered type is still a duplicate, since the type is the key.
    EXPECT_EQ(ThrownBy([&] { machine.AddState(std::make_shared<A>(machine)); }), "状态已经存在");
    EXPECT_EQ(ThrownBy([&] { machine.ChangeState<X>(); }), "Can't Find State folimo::X");
    EXPECT_EQ(ThrownBy([&] { machine.PeekState<X>(); }), "Can't Find State:folimo::X");
    EXPECT_EQ(machine.PeekState<A>(), a.get());
    EXPECT_EQ(machine.PeekState(typeid(B)), b.get());
}

}  // namespace
