/*
 * Follows a book from StartReader to the moment the host is asked to open its reader, and on to
 * the host's answer. Two things must come together first: the server's answer to the reading start
 * and the three start-up keys in RequestUtil. The tests delay or withhold one of them, run frames,
 * and look at the wait panel, the toasts, the music and the recorded host calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ReadingApp.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "net/startup/RequestUtil.h"
#include "platform/device/DeviceInfo.h"
#include "reading/state/RuningBehaviorStateMgr.h"
#include "support/RecordedAnalytics.h"

using namespace folimo;
using namespace folimo::test;

namespace {

constexpr const char* kReadingPath = "/api/pb/mybooks/user/reading/v2";

class ReadingStart : public ReadingApp {
protected:
    // Queued before each test body, so the reading start gets an answer unless a test replaces it.
    ReadingStart() { Answer(kReadingPath, Ok(R"({"traceId":41})"), HttpMethod::Post); }

    // All three keys are needed; the host is not asked while even one is missing.
    static void SetKeys() {
        for (std::string_view key :
             {RequestUtil::KAppKeyOk, RequestUtil::KReadBookCodesOk, RequestUtil::KUserReadBooksCallOk})
            RequestUtil::Instance().SetDataOk(key, true);
    }
    // Keeps only the network toast, so other toasts on the bus cannot upset the comparisons.
    std::vector<std::string> NetworkToasts() {
        std::vector<std::string> toasts = bus().Toasts(UILayoutConstants::CommonToastUIByKeyName);
        std::erase_if(toasts, [](const std::string& t) { return t != "NETWORK_UNAVAILABLE"; });
        return toasts;
    }
    static bool StartReadingLogged() {
        const auto& events = RecordedAnalytics().events;
        return std::ranges::any_of(events, [](const AnalyticsClient::Event& e) { return e.name == "Start Reading"; });
    }
    // Opens B1 and runs until the host was asked, at most a second.
    void OpenToTheHost(const std::shared_ptr<PictureBooks>& book) {
        // Earlier starts are dropped first; otherwise the loop would stop at once on an old call.
        host.calls.clear();
        controller().StartReader(book).Forget();
        for (int frame = 0; frame < 60 && ReaderStarts().empty(); ++frame) RunFrames(1);
    }
};

TEST_F(ReadingStart, OfflineOnlyTheToastShows) {
    rt().Service<DeviceInfo>().SetInternetReachability(NetworkReachability::NotReachable);
    // With the keys present, being offline is the only thing left that can stop the start.
    SetKeys();
    controller().StartReader(Book("B1")).Forget();
    RunFrames(3);
    EXPECT_EQ(NetworkToasts(), std::vector<std::string>{"NETWORK_UNAVAILABLE"});
    EXPECT_FALSE(WaitPanelOpen());
    // The check above sees only the present state; this one also catches a panel that was opened
    // and closed again.
    EXPECT_EQ(std::ranges::count(bus().OpenedNames(), UILayoutConstants::OpenBookWaitTipUIName), 0);
    EXPECT_TRUE(http->requests().empty());
    EXPECT_TRUE(ReaderStarts().empty());
    EXPECT_FALSE(StartReadingLogged());
}

// The reader opens only once the reading start is on the server and the start-up data are
// in, at the first poll that finds the keys.
TEST_F(ReadingStart, TheHostIsAskedAfterTheReportAtTheFirstPollThatFindsTheKeys) {
    // Holds the answer back so that the keys can arrive before it.
    http->Replace(HttpMethod::Post, std::string(kHost) + kReadingPath, Ok(R"({"traceId":41})").After(10));
    SoundManager::Instance()->PlayBGM();
    ASSERT_TRUE(MusicPlaying());
    controller().StartReader("B1", "N", Book("B1")).Forget();
    // No frame has run yet, so the panel, the analytics event and the request all come from the
    // StartReader call itself.
    EXPECT_TRUE(WaitPanelOpen());
    EXPECT_TRUE(StartReadingLogged());
    ASSERT_EQ(Sent(kReadingPath), 1);
    EXPECT_EQ(json::ParseJson(http->requests().back().body), json::Json({{"bookCode", "B1"}}));
    RunFrames(1);
    SetKeys();
    // Nine frames have now run, still short of the answer's delay of 10. The four after the next
    // checks bring the total to 13, past it.
    RunFrames(8);
    EXPECT_TRUE(ReaderStarts().empty()) << "the reading start has not answered yet";
    EXPECT_TRUE(MusicPlaying()) << "the music plays on until the reading start has answered";
    RunFrames(4);
    EXPECT_EQ(ReaderStarts(), std::vector<std::string>{"StartReader(N,B1,FORMAL_READ,1)"});
    EXPECT_FALSE(MusicPlaying());
    EXPECT_TRUE(RuningBehaviorStateMgr::Instance().IsReading());
    EXPECT_TRUE(WaitPanelOpen()) << "the host's answer closes it";

    // Keys still missing once the report answered: the host waits for the poll that finds them.
    host.calls.clear();
    // One missing key is enough to hold the host back.
    RequestUtil::Instance().SetDataOk(RequestUtil::KUserReadBooksCallOk, false);
    controller().StartReader(Book("B2")).Forget();
    // Fifteen frames outlast the delayed answer, so only the key can still be missing.
    RunFrames(15);
    EXPECT_TRUE(ReaderStarts().empty());
    RequestUtil::Instance().SetDataOk(RequestUtil::KUserReadBooksCallOk, true);
    RunFrames(1);
    EXPECT_EQ(ReaderStarts(), std::vector<std::string>{"StartReader(N,B2,FORMAL_READ,1)"});
}

TEST_F(ReadingStart, TheNextOpenStartsAtThePageSavedDuringTheReading) {
    SetKeys();
    const auto b1 = Book("B1");
    OpenToTheHost(b1);
    // A download of another book changes the state in the middle of the reading, and page 7 must
    // still be kept for B1.
    RuningBehaviorStateMgr::Instance().ChangeState(BehaviorStatus::Downloading, Book("D1"));
    controller().SaveCurrentLookPage("B1", 7);
    controller().ReadOver("B1", false).Forget();
    controller().SaveCurrentLookPage("B1", 9);  // after the end: not kept
    OpenToTheHost(b1);
    EXPECT_EQ(ReaderStarts(), std::vector<std::string>{"StartReader(N,B1,FORMAL_READ,7)"});
    // The saved page belongs to B1 alone; a book without one starts at page 1.
    OpenToTheHost(Book("B3"));
    EXPECT_EQ(ReaderStarts(), std::vector<std::string>{"StartReader(N,B3,FORMAL_READ,1)"});
}

TEST_F(ReadingStart, WithoutTheStartUpDataTheWaitEndsAfterFifteenSecondsWithTheToast) {
    controller().StartReader(Book("B1")).Forget();
    // The two checks stand on either side of the limit, at 14.8 s and 15.2 s.
    Advance(14.8, 0.05);
    EXPECT_TRUE(WaitPanelOpen());
    EXPECT_TRUE(NetworkToasts().empty());
    Advance(0.4, 0.05);
    EXPECT_FALSE(WaitPanelOpen());
    EXPECT_EQ(NetworkToasts(), std::vector<std::string>{"NETWORK_UNAVAILABLE"});
    // Keys that arrive after the wait has ended must not bring the abandoned start back to life.
    SetKeys();
    RunFrames(5);
    EXPECT_TRUE(ReaderStarts().empty());
    EXPECT_FALSE(RuningBehaviorStateMgr::Instance().IsReading());
}

TEST_F(ReadingStart, TheHostsAnswerClosesTheWaitPanelAndAFailureLeavesTheReadingOn) {
    SetKeys();
    for (const bool opened : {true, false}) {
        SCOPED_TRACE(opened ? "opened" : "failed");
        log.Clear();
        // The second round opens the book while the reading of the first is still on, since no
        // ReadOver comes between them.
        OpenToTheHost(Book("B1"));
        ASSERT_TRUE(WaitPanelOpen());
        controller().SDKCallStartReader(opened);
        RunFrames(2);
        EXPECT_FALSE(WaitPanelOpen());
        // The line must appear when the host fails and must be absent when it succeeds.
        EXPECT_EQ(log.Contains("the host reader did not open N"), !opened) << log.All();
        // Even after a failed open the state stays Reading; the host's answer alone does not end
        // it.
        EXPECT_TRUE(RuningBehaviorStateMgr::Instance().IsReading());
    }
}

}  // namespace
