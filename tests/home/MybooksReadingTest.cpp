/*
 * Drives PostReadingBook through scripted replies to one POST address and checks what each reply
 * leaves behind: the trace id, the callback, the reading-over event and the user's list of read
 * books. The fixture's constructor hooks a counter to the event, so a case only has to reset it
 * and compare. The cases share one logic object and run in table order, because the trace id
 * expected after a failed reply is the one an earlier success stored.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "home/mybooks/MybooksLogic.h"
#include "net/LoginTestApp.h"
#include "net/session/UserMgr.h"
#include "platform/json/Json.h"

using namespace folimo;
using namespace folimo::test;

namespace {

constexpr const char* kReadingPath = "/api/pb/mybooks/user/reading/v2";

struct ReadingOverCount {
    int sent = 0;
    void On(const EventParamsPtr&) { ++sent; }
};

class MybooksReading : public LoginApp {
protected:
    MybooksReading() {
        BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::PostReadingOver,
                                                             BrenvikEventHandle::Of<&ReadingOverCount::On>(&over));
    }
    MybooksLogic& mybooks() { return *LogicMgr::Instance().GetLogicObjectByType<MybooksLogic>(); }

    ReadingOverCount over;
};

// Whatever the server answers, the book counts as read; only a success replaces the trace
// id the later reports of this reading send back.
TEST_F(MybooksReading, TheReadingStartKeepsTheTraceIdOnlyOnSuccess) {
    struct Case {
        const char* name;
        ScriptedHttpClient::Answer answer;
        std::int64_t traceld;
        int calls;
    };
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the id has to stay a 64-bit
    // integer; by way of a double it would come back as 9007199254740992. The two failing rows
    // expect the first row's id, and the last row shows that 12 then replaces it.
    const Case kCases[] = {
        {"success", Ok(R"({"traceId":9007199254740993})"), 9007199254740993, 1},
        {"refused", Code(500), 9007199254740993, 0},
        {"network failure", ScriptedHttpClient::Answer::ConnectionFailure(), 9007199254740993, 0},
        {"a later success", Ok(R"({"traceId":12})"), 12, 1},
    };
    int book = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        http->Clear();
        over.sent = 0;
        Answer(kReadingPath, c.answer, HttpMethod::Post);
        // A fresh code for each case, B1 to B4, so finding it among the read books cannot be owed
        // to an earlier case.
        const std::string code = "B" + std::to_string(++book);
        std::vector<bool> calledWith;
        const auto called = [&calledWith](bool ok) { calledWith.push_back(ok); };
        auto posted = mybooks().PostReadingBook(code, called);
        RunFrames(3);
        ASSERT_TRUE(posted.IsCompleted());
        ASSERT_EQ(http->requests().size(), 1u);
        EXPECT_EQ(json::ParseJson(http->requests()[0].body), json::Json({{"bookCode", code}}));
        EXPECT_EQ(mybooks().traceld, c.traceld);
        // The expected vector holds c.calls copies of true: one call with true after a success,
        // and no call at all, not even one with false, after a failure.
        EXPECT_EQ(calledWith, std::vector<bool>(c.calls, true));
        EXPECT_EQ(over.sent, c.calls);
        ASSERT_TRUE(UserMgr::Instance().ReadBooks());
        EXPECT_TRUE(UserMgr::Instance().ReadBooks()->contains(code));
    }
}

}  // namespace
