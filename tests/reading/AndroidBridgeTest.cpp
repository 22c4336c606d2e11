/*
 * Drives the Android host bridge in both directions over a scripted host. Outgoing calls are
 * compared with the list the host recorded; incoming callbacks are sent by method name and judged
 * by their effect on the controller, the reading state, the event bus, analytics and the posted
 * requests. Callbacks go to the receiver that InitSDK registers, so a test that sends them calls
 * Register first. Requests are checked only after frames have run.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BridgeApp.h"
#include "framework/time/TimeTools.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "net/session/UserMgr.h"
#include "reading/bridge/AndroidResponse.h"
#include "reading/state/RuningBehaviorStateMgr.h"
#include "shell/analytics/AmplitudeUtil.h"

using namespace folimo;
using namespace folimo::test;

namespace {

class AndroidBridge : public BridgeApp {
protected:
    // The host calls back once "register" has named the receiver.
    void Register() { controller().InitSDK("k", "s"); }
    AndroidResponse& bridge() { return *AndroidResponse::Instance(); }
    // Delivered as the host does: to the receiver "register" named.
    void Callback(const std::string& method, std::optional<std::string> argument = std::nullopt) {
        scripted().SendCallback(method, argument);
    }
};

TEST_F(AndroidBridge, TheControllerCallsTheHostByMethodNameAndTheReaderSecretStaysOutOfTheLog) {
    // The fixture sets the controller's logic to null, which puts it back on the platform bridge.
    // If this failed, the rest would exercise some other object, hence the assert.
    ASSERT_EQ(controller().SdkLogicImplement(), &bridge());
    controller().InitSDK("k", "sekret-42");
    // Read back from the settings, so the expected call holds for whatever receiver name the
    // runtime uses.
    const std::string receiver = rt().settings().GetString("host_receiver_object");
    EXPECT_EQ(scripted().calls, (std::vector<ScriptedHost::Call>{{"init", {"k", "sekret-42", "LinkMode_Out"}},
                                                                 {"register", {receiver}}}));
    EXPECT_TRUE(bridge().SDKIsInit());
    // Other credentials than the first time, so a count still at 2 shows that the earlier init
    // blocks the call, not that the arguments matched.
    controller().InitSDK("k2", "other");
    EXPECT_EQ(scripted().calls.size(), 2u) << "a second init calls nothing";
    EXPECT_FALSE(log.Contains("sekret-42"));

    scripted().calls.clear();
    bridge().StartReader("N", "B1", "FORMAL_READ", 7);
    // The book name "N" does not travel: the host gets the code, the read type and the number, in
    // that order.
    EXPECT_EQ(scripted().CallsOf("startReaderTo"),
              (std::vector<ScriptedHost::Call>{{"startReaderTo", {"B1", "FORMAL_READ", 7}}}));

    // The storage sizes reach the controller before the call returns.
    scripted().results["getAvailableMemorySize"] = "12.5GB";
    scripted().results["getTotalMemorySize"] = "64GB";
    // 12.5 GB at 1024 MB each gives 12800, so the fraction counts. The optional would still be
    // empty at the check if the answer came in a later frame.
    std::optional<std::int64_t> freeMegabytes;
    controller().CallSDKGetRestMemory([&](std::int64_t mb) { freeMegabytes = mb; });
    EXPECT_EQ(freeMegabytes, 12800);
    // Drops what the query above asked of the host, so that only the direct call's pair is
    // compared, available size first.
    scripted().calls.clear();
    bridge().GetDeviceMemorey();
    EXPECT_EQ(scripted().calls, (std::vector<ScriptedHost::Call>{{"getAvailableMemorySize", {}}, {"getTotalMemorySize", {}}}));

    scripted().results["getDeviceUUID"] = "install-9";
    EXPECT_EQ(bridge().GetDeviceUID(), "install-9");
}

TEST_F(AndroidBridge, CallbacksReachTheirHandlersByExactNameAndMalformedAnswersAreDropped) {
    Register();
    // The switch is logged with an empty name while no book is being read.
    Callback("ManuallyEvent");
    const auto modes = Events("Switch Mode");
    ASSERT_EQ(modes.size(), 1u);
    // The "?" default makes a missing property fail, as it must be present and empty.
    EXPECT_EQ(modes[0].value("Book Name", "?"), "");

    BindUnpack("B1");
    struct Case {
        const char* callback;
        const char* argument;
        std::vector<std::string> unpacks;  // what the unpack callbacks heard
        // Empty means the callback must leave the read time unmarked.
        std::optional<int> readTime;
    };
    // Status "1" is passed on as "True" and "0" as "False". An unbound code, text that is not
    // JSON, a missing status and a name in other letter case reach no unpack callback. "95" is
    // taken as it stands, while "95.5" and "" are not whole numbers and give 300.
    const Case kCases[] = {
        {"decompressionBookEnd", R"({"bookCode":"B1","status":"1"})", {R"(B1 {"result":"True"})"}, {}},
        {"decompressionBookEnd", R"({"bookCode":"B1","status":"0"})", {R"(B1 {"result":"False"})"}, {}},
        {"decompressionBookEnd", R"({"bookCode":"B9","status":"1"})", {}, {}},
        {"decompressionBookEnd", "not json", {}, {}},
        {"decompressionBookEnd", R"({"bookCode":"B1"})", {}, {}},
        {"decompressionbookend", R"({"bookCode":"B1","status":"1"})", {}, {}},
        {"CompleteRead", "95", {}, 95},
        {"CompleteRead", "95.5", {}, 300},
        {"CompleteRead", "", {}, 300},
    };
    for (const auto& c : kCases) {
        unpackAnswers.clear();
        // No row expects -1, so a time left over from the row before cannot satisfy the next one.
        TimeTools::ReadTime() = -1;
        TimeTools::ReadTimeIsGet() = false;
        Callback(c.callback, c.argument);
        EXPECT_EQ(unpackAnswers, c.unpacks) << c.callback << " " << c.argument;
        EXPECT_EQ(TimeTools::ReadTimeIsGet(), c.readTime.has_value()) << c.argument;
        if (c.readTime) EXPECT_EQ(TimeTools::ReadTime(), *c.readTime) << c.argument;
    }

    // A page that is not a number is page 0, saved and reported as a turn.
    controller().CallSDKStartMirelBookReader("N", "B1", Book("B1"));
    Callback("readRecorderCallback", R"({"bookCode":"B1","bookPage":"x"})");
    Callback("readRecorderCallback", R"({"bookCode":"B1","bookPage":"4"})");
    // A missing page differs from an unreadable one: this callback posts nothing, so three
    // callbacks give two turns and the saved page stays 4.
    Callback("readRecorderCallback", R"({"bookCode":"B1"})");
    RunFrames(2);
    EXPECT_EQ(UserMgr::Instance().GetBookRecord("B1"), 4);
    const auto turns = Posted("/api/pb/mybooks/user/reading/turn/page");
    ASSERT_EQ(turns.size(), 2u);
    // The -1 default keeps a missing pageNum from passing as page 0.
    EXPECT_EQ(turns[0].value("pageNum", -1), 0);
    EXPECT_EQ(turns[1].value("pageNum", -1), 4);

    Callback("onExperimentVariant", "{}");
    EXPECT_EQ(AmplitudeUtil::Instance()->GetABTestValue(), "");
    Callback("onExperimentVariant", R"({"value":"h52"})");
    EXPECT_EQ(AmplitudeUtil::Instance()->GetABTestValue(), "h52");
    // A malformed answer neither fills the value nor erases the one already stored.
    Callback("onExperimentVariant", "[1]");
    EXPECT_EQ(AmplitudeUtil::Instance()->GetABTestValue(), "h52");
}

TEST_F(AndroidBridge, LeavingTheReaderClosesItsPanelsPlaysTheMusicAndReportsTheExitWithTheSavedPage) {
    Register();
    const auto book = Book("B1");
    controller().CallSDKStartMirelBookReader("N", "B1", book);
    // Sets up what leaving has to undo: an open wait panel, an open settlement panel and silent
    // music.
    CommonToastTool::OpenCloseStartWaitAnim(true);
    ClassExtent::openUI(nullptr, UILayoutConstants::SettlementPath, UILayoutConstants::SettlementName);
    SoundManager::Instance()->StopBGM();
    RunFrames(1);
    // After the end page, which forgets the saved page of the book it shows.
    controller().SaveCurrentLookPage("B1", 3);
    // Without these asserts, the later checks for closed panels would also pass on panels that
    // never opened.
    ASSERT_TRUE(WaitPanelOpen());
    ASSERT_TRUE(Settlement());

    // Filled inside the ReadOver handler, because the state after the frames cannot show what came
    // before the event and what after.
    struct AtReadOver {
        bool waitOpen, settlementOpen, music;
        int readTime;
        std::size_t exits;
    };
    std::optional<AtReadOver> seen;
    BrenvikEventManager::Instance().RegisterEventMessage(
        BrenvikEventName::ReadOver, BrenvikEventHandle::Anonymous([&](const EventParamsPtr&) {
            seen = AtReadOver{WaitPanelOpen(), Settlement() != nullptr, MusicPlaying(), TimeTools::ReadTime(),
                              Posted("/api/pb/mybooks/user/reading/close").size()};
        }));
    TimeTools::ReadTime() = 0;
    Callback("QuitEvent", "42");
    RunFrames(2);

    ASSERT_TRUE(seen);
    EXPECT_FALSE(seen->waitOpen);
    EXPECT_FALSE(seen->settlementOpen);
    EXPECT_TRUE(seen->music);
    EXPECT_EQ(seen->readTime, 0) << "the read time is taken after ReadOver";
    EXPECT_EQ(seen->exits, 0u);
    EXPECT_EQ(readOver, std::vector<bool>{false});
    EXPECT_EQ(TimeTools::ReadTime(), 42);
    const auto exits = Posted("/api/pb/mybooks/user/reading/close");
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].value("bookCode", ""), "B1");
    // Page 3 is the one saved above and 42 comes from the QuitEvent argument, so the read time has
    // to be stored before the exit report is built.
    EXPECT_EQ(exits[0].value("pageNum", -1), 3);
    EXPECT_EQ(exits[0].value("readTime", -1), 42);
    EXPECT_FALSE(RuningBehaviorStateMgr::Instance().IsReading()) << "leaving ends the reading";
}

}  // namespace
