/*
 * Exercises a host double that records what the app asks of it and answers from a table or on
 * command. Calls through the bridge object and iOS requests go to separate logs. In the other
 * direction, callbacks go to the receiver whose name the bridge registered, and messages to the
 * connected iOS handler. A receiver must be bound under a name, and that name registered, before a
 * callback can reach it.
 */
#include <gtest/gtest.h>

#include "HostTestScene.h"
#include "platform/host/ScriptedHost.h"

using namespace folimo;
using namespace folimo::test;

namespace {

class ScriptedHostTest : public TestApp {
protected:
    // The cast is unchecked, so it relies on the test Runtime having a ScriptedHost as its
    // HostService.
    ScriptedHost& host() { return static_cast<ScriptedHost&>(rt().Service<HostService>()); }
};

TEST_F(ScriptedHostTest, RecordsCallsAndAnswersFromItsTable) {
    auto bridge = host().NewObject(rt().settings().GetString("host_bridge_class"));
    ASSERT_NE(bridge, nullptr) << "the test host offers the bridge class of the settings";
    EXPECT_EQ(host().NewObject("com.example.Other"), nullptr);
    // Answers are keyed by method name, without arguments. startReaderTo gets no entry here and so
    // returns an empty value, yet it is still recorded.
    host().results["getDeviceUUID"] = "id-1";
    host().results["checkIsDownloaded"] = true;

    EXPECT_EQ(bridge->Call("getDeviceUUID"), HostValue("id-1"));
    EXPECT_EQ(bridge->Call("checkIsDownloaded", {"B1"}).boolean(), true);
    EXPECT_TRUE(bridge->Call("startReaderTo", {"B1", "FORMAL_READ", 7}).empty());
    host().SendIosRequest(10002, {{"bookCode", "B1"}});

    using Call = ScriptedHost::Call;
    EXPECT_EQ(host().calls, (std::vector<Call>{{"getDeviceUUID", {}}, {"checkIsDownloaded", {"B1"}},
                                               {"startReaderTo", {"B1", "FORMAL_READ", 7}}}));
    EXPECT_EQ(host().CallsOf("startReaderTo").size(), 1u);
    EXPECT_EQ(host().requests, (std::vector<ScriptedHost::Request>{{10002, {{"bookCode", "B1"}}}}));
}

TEST_F(ScriptedHostTest, DeliversCallbacksToTheRegisteredReceiverAndMessagesToTheEntry) {
    RecordingReceiver receiver, other;
    host().BindReceiver("Receiver", &receiver);
    host().BindReceiver("Other", &other);
    // Both receivers are bound but neither is registered, so this callback is dropped and not kept
    // for later: after the registration below only QuitEvent arrives.
    host().SendCallback("BackEvent");
    EXPECT_TRUE(receiver.got.empty()) << "delivered before any receiver was registered";
    EXPECT_TRUE(log.Contains("host callback BackEvent dropped"));

    host().NewObject(rt().settings().GetString("host_bridge_class"))->Call("register", {"Receiver"});
    host().SendCallback("QuitEvent", "42");
    ASSERT_EQ(receiver.got.size(), 1u);
    EXPECT_EQ(receiver.got[0].name, "QuitEvent");
    EXPECT_EQ(receiver.got[0].text, "42");
    EXPECT_TRUE(other.got.empty());

    std::vector<std::string> seen;
    host().SendMessage(10002, R"({"code":"200"})");  // nothing connected: dropped
    EXPECT_TRUE(host().ConnectIos([&](int id, const std::string& json, const std::string& extra) {
        seen.push_back(std::to_string(id) + " " + json + " " + extra);
    }));
    host().SendMessage(10002, R"({"code":"200"})", "x");
    host().DisconnectIos();
    // Sent after the disconnect, so of the three messages only the second reaches the handler.
    host().SendMessage(10004, R"({"code":"200"})");
    EXPECT_EQ(seen, (std::vector<std::string>{R"(10002 {"code":"200"} x)"}));

    // The receivers are locals that end before the fixture's host does, so they are unbound by
    // address first.
    host().UnbindReceiver(&receiver);
    host().UnbindReceiver(&other);
    host().SendCallback("BackEvent");
    EXPECT_EQ(receiver.got.size(), 1u);
}

TEST_F(ScriptedHostTest, PostedAnswersArriveAFrameLaterInOrder) {
    RecordingReceiver receiver;
    host().BindReceiver("Receiver", &receiver);
    host().NewObject(rt().settings().GetString("host_bridge_class"))->Call("register", {"Receiver"});
    RunFrames(1);
    // PostCallback queues where SendCallback delivers at once.
    host().PostCallback("PauseEvent");
    host().PostCallback("PlayEvent");
    EXPECT_TRUE(receiver.got.empty());
    RunFrames(1);
    EXPECT_EQ(receiver.Names(), (std::vector<std::string>{"PauseEvent", "PlayEvent"}));
    host().UnbindReceiver(&receiver);
}

}  // namespace
