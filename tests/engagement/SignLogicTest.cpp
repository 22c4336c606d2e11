/*
 * Checks the check-in requests below the level of the panels: what is posted, when a callback runs
 * and what is kept between calls. Answers are scripted per path, a call goes out through the logic
 * object, and two frames are run so the reply is in before the checks. The callback runs on a
 * success with data. Along the way the status lands in a shared manager, and months of history go
 * into a cache that lasts until it is cleared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engagement/sign/SignManager.h"
#include "engagement/SignTestApp.h"
#include "framework/ui/UILayoutConstants.h"

namespace folimo::test {
namespace {

using Sign = SignApp;

constexpr const char* kStatus = "/api/pb/checkin/user/status";
constexpr const char* kList = "/api/pb/checkin/user/list";
constexpr const char* kClaim = "/api/pb/checkin/user/checkin";
constexpr const char* kTips = "/api/pb/checkin/user/tips/get";
constexpr const char* kHistory = "/api/pb/checkin/user/history/list";

TEST_F(Sign, EachRequestPostsItsBodyAndCallsBackOnlyOnASuccessWithData) {
    int calls = 0;
    // A row pairs an endpoint with the exact body it must receive and a lambda that counts
    // callbacks. The id 4294967297 is 2^32 + 1, so cutting it to 32 bits would show up as 1 in the
    // body.
    const struct {
        const char* path;
        const char* body;
        const char* data;  // a usable answer's data
        std::function<void(SginLogic&, int&)> send;
    } cases[] = {
        {kStatus, R"({"userId":"4294967301"})", R"({"checkinStatus":3})",
         [](SginLogic& l, int& n) { l.PostFirstPageSignState([&n] { ++n; }); }},
        {kList, R"({"userId":"4294967301"})", R"({"checkinStatus":1,"dailyRewardsList":[]})",
         [](SginLogic& l, int& n) { l.PostSignPageData([&n](const SignData&) { ++n; }); }},
        {kClaim, R"({"userId":"4294967301"})", R"({"needLoginFlag":false})",
         [](SginLogic& l, int& n) { l.PostSginPageSgin([&n](const std::string& text) { n += text == R"({"needLoginFlag":false})"; }); }},
        {kTips, R"({"rewardsId":4294967297})", R"({"rewardName":"2 hearts","rewardRemark":"r"})",
         [](SginLogic& l, int& n) {
             l.PostSignItemTipsData(4294967297, [&n](const GiftData& g) { n += g.rewardName == "2 hearts"; });
         }},
        {kHistory, R"({"year":2024,"month":5})", R"({"year":2024,"monthInt":5,"dailyRewardsList":[]})",
         [](SginLogic& l, int& n) { l.PostSignPageHistoryData(5, 2024, [&n](const SignHistoryData&) { ++n; }); }},
    };
    for (const auto& c : cases) {
        // Forgets earlier requests, so the list of bodies and the last request belong to this row.
        http->Clear();
        AnswerPost(c.path, Ok(c.data));
        calls = 0;
        c.send(Logic(), calls);
        RunFrames(2);
        EXPECT_EQ(Bodies(c.path), std::vector<std::string>{c.body}) << c.path;
        EXPECT_EQ(calls, 1) << c.path;
        EXPECT_EQ(AuthorizationOf(http->requests().size() - 1), "Bearer tok") << c.path;

        // No data, another code, an empty text: no callback.
        for (auto answer : {Ok("null"), Code(500), ScriptedHttpClient::Answer::Reply(200, "")}) {
            // Starts from an empty month cache, so a month kept from the success above plays no
            // part in the refusals.
            Logic().ClearSignHistory();
            http->Replace(HttpMethod::Post, kHost + std::string(c.path), answer);
            calls = 0;
            c.send(Logic(), calls);
            RunFrames(2);
            EXPECT_EQ(calls, 0) << c.path << " answered " << answer.body;
        }
    }
}

TEST_F(Sign, TheStatusIsZeroUntilItsReplySetsIt) {
    EXPECT_EQ(SignManager::Instance().checkinStatus, 0);
    AnswerPost(kStatus, Ok(R"({"checkinStatus":3})"));
    // No callback is passed; the status must be stored all the same.
    Logic().PostFirstPageSignState(nullptr);
    RunFrames(2);
    EXPECT_EQ(SignManager::Instance().checkinStatus, 3);
}

TEST_F(Sign, ARefusedClaimShowsTheCheckInErrorAndCallsNothing) {
    AnswerPost(kClaim, Code(500, "nothing to claim now"));
    bool called = false;
    Logic().PostSginPageSgin([&called](const std::string&) { called = true; });
    RunFrames(2);
    EXPECT_FALSE(called);
    // The toast carries a fixed key, not the message that came with the refusal.
    EXPECT_EQ(bus().Toasts(UILayoutConstants::CommonToastUIByKeyName), std::vector<std::string>{"CHECKIN_ERR"});
}

TEST_F(Sign, MonthsOfHistoryAreCachedByYearAndMonthUntilCleared) {
    AnswerPost(kHistory, Ok(R"({"year":2024,"monthInt":5,"beforeCheckinCount":4,"dailyRewardsList":[]})"));
    std::vector<int> counts;
    const auto keep = [&counts](const SignHistoryData& m) { counts.push_back(m.beforeCheckinCount); };
    // Both requests get the one scripted reply, which names month 5. The second is still stored
    // under 2024-12, so the key comes from the month asked for and not from the reply.
    Logic().GetSignHistory(5, 2024, keep);
    Logic().GetSignHistory(12, 2024, keep);
    RunFrames(2);
    EXPECT_TRUE(Logic().dictHistory.contains("2024-5"));
    EXPECT_TRUE(Logic().dictHistory.contains("2024-12"));
    EXPECT_EQ(Bodies(kHistory).size(), 2u);

    Logic().GetSignHistory(5, 2024, keep);  // from the cache, at once
    // No frame has run since the call, so the callback was made before GetSignHistory returned.
    EXPECT_EQ(counts.size(), 3u);
    EXPECT_EQ(Bodies(kHistory).size(), 2u);

    Logic().ClearSignHistory();
    http->Replace(HttpMethod::Post, kHost + std::string(kHistory), Code(500));
    Logic().GetSignHistory(5, 2024, keep);
    RunFrames(2);
    EXPECT_EQ(Bodies(kHistory).size(), 3u);
    EXPECT_TRUE(Logic().dictHistory.empty()) << "a failure caches nothing";
    // Asking once more sends a fourth request, since the failed third left nothing to serve. The
    // callback count stays at 3.
    Logic().GetSignHistory(5, 2024, keep);
    RunFrames(2);
    EXPECT_EQ(Bodies(kHistory).size(), 4u);
    EXPECT_EQ(counts.size(), 3u);
}

}  // namespace
}  // namespace folimo::test
