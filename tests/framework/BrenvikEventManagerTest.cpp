/*
 * Pins down how the event bus keeps handlers under a name and calls them. Listeners append their
 * names to one trace owned by the fixture; Send clears it, sends one event and returns a copy, so
 * each expected list reads as the order of calls. Tests that change the list during a send, or
 * throw from a handler, do so through the listener's optional extra callback. The closing tests
 * check the text of the event names, because that text is the key the bus matches on.
 */
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {
using Trace = std::vector<std::string>;
constexpr std::string_view kEvent = BrenvikEventName::LoginOver;

struct Listener {
    std::string name;
    Trace* trace = nullptr;
    std::function<void(const EventParamsPtr&)> also;

    // The name is recorded before the extra callback runs, so a listener that throws still appears
    // in the trace.
    void On(const EventParamsPtr& payload) {
        trace->push_back(name);
        if (also) also(payload);
    }
    // Every call builds a new handle from the same object and method. Unregistering therefore
    // relies on handles comparing equal by what they point to, not on keeping the one that was
    // registered.
    BrenvikEventHandle Handle() { return BrenvikEventHandle::Of<&Listener::On>(this); }
};

class BusTest : public test::TestApp {
protected:
    Listener& Make(std::string name) {
        listeners.push_back(std::make_unique<Listener>());
        listeners.back()->name = std::move(name);
        listeners.back()->trace = &trace;
        return *listeners.back();
    }
    Trace Send(std::string_view name = kEvent, EventParamsPtr payload = nullptr) {
        // Cleared first, so the result holds this send alone.
        trace.clear();
        bus().SendEventMessage(name, std::move(payload));
        return trace;
    }
    static BrenvikEventManager& bus() { return BrenvikEventManager::Instance(); }

    Trace trace;
    // Handles carry the listener's address and tests keep references to it. Holding each one by
    // unique_ptr keeps that address fixed when the vector grows.
    std::vector<std::unique_ptr<Listener>> listeners;
};
}  // namespace

TEST_F(BusTest, DeliversInRegistrationOrder) {
    for (const char* name : {"A", "B", "C"}) bus().RegisterEventMessage(kEvent, Make(name).Handle());
    EXPECT_EQ(Send(), (Trace{"A", "B", "C"}));
    EXPECT_EQ(Send(BrenvikEventName::LoginError), Trace{}) << "another name reaches nobody";
}

// The list is A, B, A. Removing the last equal entry leaves A, B; removing the first would leave
// B, A, so the expected order also shows which one went.
TEST_F(BusTest, AHandlerRegisteredTwiceRunsTwiceAndOneUnregisterLeavesOne) {
    Listener& a = Make("A");
    Listener& b = Make("B");
    bus().RegisterEventMessage(kEvent, a.Handle());
    bus().RegisterEventMessage(kEvent, b.Handle());
    bus().RegisterEventMessage(kEvent, a.Handle());
    EXPECT_EQ(Send(), (Trace{"A", "B", "A"}));

    bus().UnRegisterEventMessage(kEvent, a.Handle());  // a fresh handle: the last equal one goes
    EXPECT_EQ(Send(), (Trace{"A", "B"}));
    // A handle with no match leaves the list as it was.
    bus().UnRegisterEventMessage(kEvent, Make("never registered").Handle());
    EXPECT_EQ(Send(), (Trace{"A", "B"}));
}

// While A runs it takes B out and adds a new handler. The running send keeps to the list it
// started with, A and B, and the change shows from the next send on.
TEST_F(BusTest, ASendCallsTheListAsItStoodWhenItBegan) {
    Listener& a = Make("A");
    Listener& b = Make("B");
    Listener& late = Make("late");
    a.also = [&](const EventParamsPtr&) {
        bus().UnRegisterEventMessage(kEvent, b.Handle());
        bus().RegisterEventMessage(kEvent, late.Handle());
    };
    bus().RegisterEventMessage(kEvent, a.Handle());
    bus().RegisterEventMessage(kEvent, b.Handle());

    EXPECT_EQ(Send(), (Trace{"A", "B"})) << "B still runs, the new handler waits";
    // Without this the second send would register the late handler once more.
    a.also = nullptr;
    EXPECT_EQ(Send(), (Trace{"A", "late"}));
}

// Unregistering the last handler leaves an empty list under the name. The following send finds it
// empty, calls nobody and drops the entry, which is why HasEntry changes between the two checks.
TEST_F(BusTest, SendingToAnEmptyListRemovesTheEntry) {
    Listener& a = Make("A");
    bus().RegisterEventMessage(kEvent, a.Handle());
    bus().UnRegisterEventMessage(kEvent, a.Handle());
    EXPECT_TRUE(bus().HasEntry(kEvent)) << "an emptied list stays until the next send";

    EXPECT_EQ(Send(), Trace{});
    EXPECT_FALSE(bus().HasEntry(kEvent));
    // A name that was never registered is accepted and simply reaches nobody.
    EXPECT_EQ(Send("no such event"), Trace{});
}

TEST_F(BusTest, AThrowingHandlerStopsTheSendAndReachesTheSender) {
    Listener& thrower = Make("T");
    thrower.also = [](const EventParamsPtr&) { throw std::runtime_error("fault"); };
    // The order in this list decides the order of calls, not the order of creation: the thrower
    // was made first but runs second.
    for (Listener* l : {&Make("A"), &thrower, &Make("C")}) bus().RegisterEventMessage(kEvent, l->Handle());

    trace.clear();
    // Called on the bus directly, since the exception would discard what Send returns; the trace
    // is read from the fixture afterwards.
    EXPECT_THROW(bus().SendEventMessage(kEvent), std::runtime_error);
    EXPECT_EQ(trace, (Trace{"A", "T"}));
}

TEST_F(BusTest, HandlersShareThePayloadObjectAndAcceptNull) {
    Listener& writer = Make("writer");
    Listener& reader = Make("reader");
    std::vector<std::string> seen;
    // The writer is registered before the reader, so the reader sees the changed text. With a null
    // payload the dynamic_cast gives null, so the writer does nothing and the reader notes "null".
    writer.also = [](const EventParamsPtr& p) {
        if (auto* s = dynamic_cast<CommonStringDataEventParams*>(p.get())) s->strData = "changed";
    };
    reader.also = [&](const EventParamsPtr& p) {
        auto* s = dynamic_cast<CommonStringDataEventParams*>(p.get());
        seen.push_back(s ? s->strData : "null");
    };
    bus().RegisterEventMessage(kEvent, writer.Handle());
    bus().RegisterEventMessage(kEvent, reader.Handle());

    auto payload = std::make_shared<CommonStringDataEventParams>("sent");
    Send(kEvent, payload);
    Send(kEvent, nullptr);

    EXPECT_EQ(seen, (std::vector<std::string>{"changed", "null"}));
    EXPECT_EQ(payload->strData, "changed") << "the sender's own object, not a copy";
}

// The expected texts are compared letter for letter, odd spellings included. Code that sends or
// listens by literal text depends on them, so renaming a constant must leave its value alone.
TEST(BrenvikEventName, ValuesThatDifferFromTheirNames) {
    struct Case { std::string_view constant, expected; };
    const Case kCases[] = {
        {BrenvikEventName::OPEN_UI, "openUI"},
        {BrenvikEventName::Close_UI, "closeUIHidden"},
        {BrenvikEventName::IconOneDownLoadError, "IconDownLoadError"},
        {BrenvikEventName::IconOneDownloadSuccess, "OneIconDownloadSuccess"},
        {BrenvikEventName::surplusMemory, "AvailableMemory"},
        {BrenvikEventName::CloseHeartAwardName, "HeartAwardName"},
        {BrenvikEventName::StudentSeatSelected, "SudentSeatSelect"},
        {BrenvikEventName::totalMemory, "totalMemory"},
        {BrenvikEventName::UpdataUserInfo, "UpdataUserInfo"},
    };
    for (const Case& c : kCases) EXPECT_EQ(c.constant, c.expected);
}

// Two constants with one value would share a handler list, and sending either would run the
// handlers of both. A failed insert into the set reveals such a pair.
TEST(BrenvikEventName, NoTwoNamesShareAValue) {
    std::set<std::string_view> seen;
    for (std::string_view name : BrenvikEventName::All) {
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(seen.insert(name).second) << name;
    }
}

// Matching goes by the characters of the text, so a plain literal equal to the value reaches the
// handler while the constant's identifier does not.
TEST_F(BusTest, TheConstantsNameIsNotItsValue) {
    bus().RegisterEventMessage(BrenvikEventName::OPEN_UI, Make("panel manager").Handle());
    EXPECT_EQ(Send("OPEN_UI"), Trace{});
    EXPECT_EQ(Send("openUI"), Trace{"panel manager"});
}
