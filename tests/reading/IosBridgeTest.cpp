/*
 * Plays the iOS host against the bridge: messages with a numeric id and a JSON body go in, and the
 * requests the bridge makes are read back from the scripted host. A message takes effect in a
 * frame after it was sent, so tests either use Message, which runs one, or send several first to
 * see them handled in turn. Results show in unpack answers, progress steps, analytics events,
 * posted bodies and the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BridgeApp.h"
#include "framework/time/TimeTools.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/session/UserMgr.h"
#include "reading/bridge/iOSResponse.h"
#include "reading/state/RuningBehaviorStateMgr.h"

using namespace folimo;
using namespace folimo::test;

namespace {

class IosBridge : public BridgeApp {
protected:
    // The platform is set before a test body runs. The first test asserts that the controller then
    // works with this bridge.
    IosBridge() { rt().platform = RuntimePlatform::IPhonePlayer; }
    iOSResponse& bridge() { return *iOSResponse::Instance(); }
    // Delivered as the host does, then handled in the next frame.
    void Message(int id, const std::string& json) {
        scripted().SendMessage(id, json);
        RunFrames(1);
    }
};

TEST_F(IosBridge, MessagesAreHandledOnePerFrameInOrderAndMalformedOnesAreDropped) {
    ASSERT_EQ(controller().SdkLogicImplement(), &bridge());
    BindUnpack("B1");
    scripted().SendMessage(10016, R"({"code":"200","bookCode":"B1"})");
    scripted().SendMessage(10016, R"({"code":"500","bookCode":"B1"})");
    // Two messages are waiting, but a single frame answers just the first of them.
    RunFrames(1);
    EXPECT_EQ(unpackAnswers, std::vector<std::string>{R"(B1 {"result":"True"})"});
    RunFrames(1);
    EXPECT_EQ(unpackAnswers, (std::vector<std::string>{R"(B1 {"result":"True"})", R"(B1 {"result":"False"})"}));

    unpackAnswers.clear();
    // Each row differs from a good answer in one way: a body that is no JSON, a code given as a
    // number instead of text, no code, or an id that yields no unpack answer.
    for (const auto& [id, json] : std::vector<std::pair<int, std::string>>{
             {10016, "not json"},
             {10016, R"({"code":200,"bookCode":"B1"})"},
             {10016, R"({"bookCode":"B1"})"},
             {10018, R"({"code":"200","bookCode":"B1"})"},
             {99999, R"({"code":"200","bookCode":"B1"})"}})
        Message(id, json);
    // Extra frames give a late answer time to show before the list is taken as empty.
    RunFrames(2);
    EXPECT_TRUE(unpackAnswers.empty());
}

TEST_F(IosBridge, AFinishedHostDownloadReportsNinetyNineThenAsksForTheUnpack) {
    const auto book = Book("B1");
    // Each progress step with the number of requests the host had by then.
    std::vector<std::string> progress;
    // Noting the request count with each step exposes the order: "99 after 0" means the progress
    // was reported before request 10016 went out.
    book->ProgressAction = [&](const std::string&, const std::string& step) {
        progress.push_back(step + " after " + std::to_string(scripted().requests.size()));
    };
    // B1 is put into the search data and also bound to the controller. B7, used at the end, has
    // had neither.
    LoadBookDataMgr::Instance().SetSearchData(book);
    controller().BindBookItem("B1", book);
    Message(10001, R"({"code":"201","bookCode":"B1"})");
    ASSERT_EQ(scripted().requests.size(), 1u);
    EXPECT_EQ(scripted().requests[0].id, 10016);
    EXPECT_EQ(scripted().requests[0].values.at("bookCode"), "B1");
    EXPECT_EQ(progress, std::vector<std::string>{"99 after 0"});

    Message(10016, R"({"code":"200","bookCode":"B1"})");
    EXPECT_EQ(progress, (std::vector<std::string>{"99 after 0", "100 after 1"})) << "SDKCallDecompress(B1, true)";

    scripted().requests.clear();
    Message(10001, R"({"code":"201","bookCode":"B7"})");
    EXPECT_TRUE(scripted().requests.empty()) << "an unbound book does nothing";
}

TEST_F(IosBridge, ReadingAnalyticsKeepTheWholeSecondsAndOnlyQuitConfirmedEndsTheReading) {
    controller().CallSDKStartMirelBookReader("N", "B1", Book("B1"));
    controller().SaveCurrentLookPage("B1", 2);
    struct Case {
        const char* time;
        const char* logged;
        int stored;
    };
    // 12.7 is cut to 12 both in the event and in the stored time. Text that is no number goes into
    // the event as it came, while the stored time becomes 300.
    for (const Case& c : {Case{"12.7", "12", 12}, Case{"abc", "abc", 300}}) {
        Message(10009, std::string(R"({"code":"200","eventId":"Pause Reading","Book Name":"N","Time_Reading":")") + c.time + "\"}");
        const auto events = Events("Pause Reading");
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().value("Time_Reading", ""), c.logged);
        EXPECT_EQ(TimeTools::ReadTime(), c.stored);
    }
    EXPECT_TRUE(RuningBehaviorStateMgr::Instance().IsReading()) << "an analytics message leaves the reading on";
    Message(10021, R"({"bookCode":"B1","currentPage":"abc"})");
    EXPECT_EQ(UserMgr::Instance().GetBookRecord("B1"), 0);
    // The exit below reports this page. The message before it, whose page is no number, had reset
    // the record to 0, so a pageNum of 2 has to come from here.
    Message(10021, R"({"bookCode":"B1","currentPage":"2"})");
    EXPECT_TRUE(readOver.empty());

    Message(10009, R"({"code":"200","eventId":"Quit Confirmed","Book Name":"N","Time_Reading":"30.2"})");
    RunFrames(2);
    EXPECT_EQ(readOver, std::vector<bool>{false});
    const auto exits = Posted("/api/pb/mybooks/user/reading/close");
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].value("pageNum", -1), 2);
    // The 30.2 seconds of the message are posted as the whole number 30.
    EXPECT_EQ(exits[0].value("readTime", -1), 30);
    EXPECT_FALSE(RuningBehaviorStateMgr::Instance().IsReading());
}

TEST_F(IosBridge, RequestsCarryOnlyTheValuesGivenAndTheSecretNeverReachesTheLog) {
    controller().InitSDK("k", "sekret-42");
    // Page 0 means no "page" value: the comparison of the whole request below would fail on an
    // extra key. Page 3 in the next call is sent as the text "3", and its empty name is left out.
    bridge().StartReader("N", "B1", "FORMAL_READ", 0);
    bridge().StartReader("", "B1", "FORMAL_READ", 3);
    ASSERT_EQ(scripted().requests.size(), 2u);
    EXPECT_EQ(scripted().requests[0], (ScriptedHost::Request{10002, {{"appKey", "k"}, {"appSecret", "sekret-42"},
                                                                       {"bookCode", "B1"}, {"bookName", "N"},
                                                                       {"readType", "FORMAL_READ"}}}));
    EXPECT_EQ(scripted().requests[1].values.at("page"), "3");
    EXPECT_FALSE(scripted().requests[1].values.contains("bookName"));
    EXPECT_TRUE(bridge().SDKIsInit());
    EXPECT_FALSE(log.Contains("sekret-42"));
}

}  // namespace
