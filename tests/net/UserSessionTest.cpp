/*
 * Follows a user through a session: account or guest login, token changes, parent and child
 * identity, page records, read books and the server's answer about the user. The manager is a
 * singleton that writes through to the local store, so the tests look at both memory and what was
 * saved. The login type decides whose id and token are reported and whether a login is stored, and
 * the reading state decides whether page records are accepted.
 */
#include <gtest/gtest.h>

#include "LoginTestApp.h"
#include "framework/storage/LocalDataMgr.h"
#include "net/session/UserMgr.h"
#include "support/HostBridgeDouble.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/state/RuningBehaviorStateMgr.h"
#include "support/RecordedAnalytics.h"

using namespace folimo;
using namespace folimo::test;

namespace {

class UserSession : public LoginApp {
protected:
    UserMgr& user() { return UserMgr::Instance(); }
    // Empty when no login is stored, which is how the tests tell a guest or a reset session from
    // an account.
    std::optional<UserAccountData> Saved() { return LocalDataMgr::Instance().GetLocalUserLoginData(); }
    void MakeGuest() {
        user().SetUserToOther("guest", "8000000001");
        ASSERT_FALSE(user().IsAccountUser());
    }
};

TEST_F(UserSession, EveryTokenSetterKeepsOneBearerPrefix) {
    struct Setter {
        const char* name;
        std::function<void(UserMgr&, const std::string&)> set;
    };
    const Setter kSetters[] = {
        {"SetAccountData", [](UserMgr& u, const std::string& t) { u.SetAccountData({"a", "1", t}, nullptr); }},
        {"SetUserToken", [](UserMgr& u, const std::string& t) { u.SetUserToken(t); }},
        {"SetUserToOther", [](UserMgr& u, const std::string& t) { u.SetUserToOther(t, "2"); }},
    };
    // Each setter gets the token bare and with its prefix; both must read back as "Bearer abc",
    // not as "Bearer Bearer abc".
    for (const auto& setter : kSetters)
        for (const std::string token : {"abc", "Bearer abc"}) {
            SCOPED_TRACE(std::string(setter.name) + " " + token);
            setter.set(user(), token);
            EXPECT_EQ(user().Token(), "Bearer abc");
        }
}

TEST_F(UserSession, EachNewUserBecomesTheAnalyticsUserAndStartsTheExperimentAgain) {
    struct Starts : test::HostBridgeDouble {
        int count = 0;
        void AmpAb() override { ++count; }
    } starts;
    BrenvikBook::Instance()->SetSdkLogicImplement(&starts);
    struct Case {
        const char* name;
        std::function<void(UserMgr&)> set;
        const char* userId;
    };
    // 4294967301 is 2^32 + 5, so an id squeezed into 32 bits would come back as 5 and fail the
    // comparison.
    const Case kCases[] = {
        {"parent login", [](UserMgr& u) { u.SetAccountData({"a", "4294967301", "t"}, nullptr); }, "4294967301"},
        {"guest login", [](UserMgr& u) { u.SetUserToOther("g", "8000000002"); }, "8000000002"},
    };
    for (int i = 0; i < 2; ++i) {
        const Case& c = kCases[i];
        c.set(user());
        RunFrames(1);
        EXPECT_EQ(RecordedAnalytics().userId(), c.userId) << c.name;
        // The counter runs on across the cases, so it must read 1 after the first login and 2
        // after the second.
        EXPECT_EQ(starts.count, i + 1) << c.name;
    }
    // starts lives on this function's stack, so the singleton has to drop the pointer before the
    // test returns.
    BrenvikBook::Instance()->SetSdkLogicImplement(nullptr);
}

TEST_F(UserSession, OnlyARegisteredAccountIsSavedAndWithTheRawToken) {
    MakeGuest();
    user().SetUserToken("t-guest");
    EXPECT_EQ(user().Token(), "Bearer t-guest");
    EXPECT_FALSE(Saved()) << "a guest's token is never saved";

    user().SetAccountData({"13800000001", "4294967301", "raw"}, nullptr);
    EXPECT_EQ(user().UserLoginType, LoginType::parent);
    ASSERT_TRUE(Saved());
    EXPECT_EQ(Saved()->token, "raw");
    EXPECT_EQ(Saved()->userID, "4294967301");

    // Stored tokens are not normalised: "raw" was saved without a prefix, and this one keeps the
    // prefix it came with.
    user().SetUserToken("Bearer next");
    EXPECT_EQ(Saved()->token, "Bearer next") << "saved as given";
    EXPECT_EQ(Saved()->Account, "13800000001") << "the account name of the last stored login";

    // The reset wipes the stored login, the login type and the status but leaves id and token in
    // memory, so those two cannot tell whether someone is logged in.
    user().ResetUserInfo();
    EXPECT_FALSE(Saved());
    EXPECT_EQ(user().UserLoginType, LoginType::none);
    EXPECT_EQ(user().UserEntity.status, 0);
    EXPECT_EQ(user().UserID(), "4294967301") << "kept until the next login";
    EXPECT_EQ(user().Token(), "Bearer next");
    EXPECT_EQ(students->babyResets, 1);
}

TEST_F(UserSession, AClassroomSessionWithoutAChildHasNoTokenAndTheParentsId) {
    user().SetAccountData({"a", "4294967301", "t"}, nullptr);
    // Set after the account login, because SetAccountData puts the type to parent.
    user().UserLoginType = LoginType::student;
    EXPECT_EQ(user().Token(), "");
    EXPECT_EQ(user().UserID(), "4294967301");
    StudentAccountData child;
    child.id = 5;
    child.jwtToken = "child";
    user().SetStudentAccount(child);
    EXPECT_EQ(user().Token(), "Bearer child");
    EXPECT_EQ(user().UserID(), "5");
}

TEST_F(UserSession, PageRecordsAreKeptOnlyWhileReadingAndDeletedAfterTheirWait) {
    EXPECT_EQ(user().GetBookRecord("B1"), 1) << "a book never opened";
    user().SaveLookRecord("B1", 4);
    EXPECT_EQ(user().GetBookRecord("B1"), 1) << "outside reading nothing changes";

    RuningBehaviorStateMgr::Instance().ChangeState(BehaviorStatus::Reading, nullptr);
    user().SaveLookRecord("B1", 4);
    RuningBehaviorStateMgr::Instance().ChangeState(BehaviorStatus::Downloading, nullptr);
    user().SaveLookRecord("B1", 5);
    EXPECT_EQ(user().GetBookRecord("B1"), 5) << "a download during reading keeps the saves going";

    // The wait is in milliseconds while Advance counts seconds: at 2.9 the record must still be
    // there, at 2.9 + 0.15 = 3.05 it must be gone.
    user().DeleteBookRecord("B1", 3000);
    Advance(2.9, 0.05);
    EXPECT_EQ(user().GetBookRecord("B1"), 5);
    Advance(0.15, 0.05);
    EXPECT_EQ(user().GetBookRecord("B1"), 1);
    EXPECT_EQ(LocalDataMgr::Instance().GetUserLookRecord().count("B1"), 0u) << "the stored table follows";
}

TEST_F(UserSession, PageRecordsSurviveARestart) {
    RuningBehaviorStateMgr::Instance().ChangeState(BehaviorStatus::Reading, nullptr);
    user().SaveLookRecord("B2", 7);
    Restart();
    EXPECT_EQ(UserMgr::Instance().GetBookRecord("B2"), 7);
}

TEST_F(UserSession, AUserInformationAnswerUpdatesTheUserAndSettlesTheChild) {
    struct Case {
        const char* name;
        std::string answer;
        bool event;
        std::vector<std::int64_t> selected;
        int babyResets;
    };
    // A studentId of 0 means no default child: nothing is selected and no event is sent. Status 0
    // is a guest, which resets the baby instead of selecting one. The guest has to stay last,
    // because the checks after the loop expect its id to be the current one.
    const Case kCases[] = {
        {"account without a default child", R"({"id":4294967301,"status":1,"studentId":0})", false, {}, 0},
        {"account with child 7", R"({"id":4294967301,"status":1,"studentId":7,"email":"p@x.y"})", true, {7}, 0},
        {"guest", R"({"id":8000000001,"status":0})", true, {}, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        bus().events.clear();
        students->selected.clear();
        students->babyResets = 0;
        user().GetUserDataCall(R"({"code":200,"data":)" + c.answer + "}");
        EXPECT_EQ(bus().Count(BrenvikEventName::UpdataUserInfo), c.event ? 1 : 0);
        EXPECT_EQ(students->selected, c.selected);
        EXPECT_EQ(students->babyResets, c.babyResets);
    }
    EXPECT_EQ(user().UserID(), "8000000001") << "64-bit ids";

    // The last answer is valid JSON with an id in it, and must be rejected because of its code.
    for (const char* bad : {"", "not json", R"({"code":500,"data":{"id":1}})"}) {
        SCOPED_TRACE(bad);
        user().GetUserDataCall(bad);
        EXPECT_EQ(user().UserID(), "8000000001") << "a bad answer changes nothing";
    }
}

TEST_F(UserSession, ReadBooksAreReplacedAddedToAndCounted) {
    EXPECT_EQ(user().ReadEndBook("x", "y"), 0);
    user().UpdateUserBookList("B1");
    user().SetReadBooksData(std::set<std::string>{"A", "B", "C"});
    user().SetReadBooksData(std::nullopt);
    // The three books replace B1 and nullopt leaves them alone, so the count is 3 rather than 4 or
    // 0. "A" is already in the set.
    EXPECT_EQ(user().ReadEndBook("A", "name"), 3) << "the count of the set, whatever the arguments";
}

TEST_F(UserSession, HeadPicturesAreTheTwelveShippedOnes) {
    EXPECT_NE(user().GetUserHeadSp(), nullptr);
    ASSERT_EQ(user().headSprs.size(), 12u);
    for (const auto& sprite : user().headSprs) EXPECT_NE(sprite, nullptr);
    EXPECT_NE(user().GetDefaultHeadSp(), nullptr);
    EXPECT_TRUE(log.Errors().empty()) << log.All();
}

}  // namespace
