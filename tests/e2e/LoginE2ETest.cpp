/*
 * Logs guests, email users and phone users in through the real client and the local server's
 * accounts, then checks the session, the stored login and the pages opened. The tests start a
 * call, run frames until an event or a callback reports its end, and only then read the shared
 * user state. Later steps build on that state: a restart, an expired token or a deleted account
 * each follow a completed login.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "DevServerProcess.h"
#include "framework/storage/LocalDataMgr.h"
#include "framework/ui/UILayoutConstants.h"
#include "net/LoginTestApp.h"
#include "net/login/LoginAccountLogic.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// The logins over the real client against the local server's accounts.
class LoginE2E : public LoginScene {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.Log();
        rt().mutableSettings().Set("url_host", server.Url(""));
    }

    LoginAccountLogic& login() { return *LogicMgr::Instance().GetLogicObjectByType<LoginAccountLogic>(); }
    UserMgr& user() { return UserMgr::Instance(); }

    // Frames at real pace until done() or 10 s passed.
    void RunUntil(const std::function<bool()>& done) {
        ASSERT_TRUE(RunFramesUntil(done)) << "not done within 10 s";
    }
    // The count covers the whole test, so a second login is awaited with 2; with 1 the wait would
    // end at once on the first login's event.
    void RunUntilLoginOver(int count = 1) {
        RunUntil([&] { return bus().Count(BrenvikEventName::LoginOver) >= count; });
    }
    int Opened(std::string_view name) const {
        const auto names = const_cast<LoginE2E*>(this)->bus().OpenedNames();
        return static_cast<int>(std::ranges::count(names, name));
    }

    // Counts every place where the text occurs, moving on by one character after each hit, so a
    // request repeated in the server's log shows as 2.
    static int Count(const std::string& text, std::string_view line) {
        int n = 0;
        for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
        return n;
    }

    devserver::DevServerProcess server;
};

TEST_F(LoginE2E, AGuestLoginGetsANewGuestAndLoadsItsData) {
    login().LoginCollect();
    RunUntilLoginOver();
    EXPECT_EQ(user().UserID(), "8000000001");
    EXPECT_EQ(user().UserLoginType, LoginType::none);
    EXPECT_FALSE(user().IsAccountUser());
    EXPECT_EQ(user().ReadEndBook("", ""), 2) << "the read books of the fixture";
    EXPECT_FALSE(login().QuarnUIUrl.empty());
}

TEST_F(LoginE2E, AnEmailLoginTakesTheChildTokenOfItsHistory) {
    login().LoginEmail("parent@example.com", "read1234");
    RunUntilLoginOver();
    EXPECT_EQ(user().UserLoginType, LoginType::parent);
    EXPECT_EQ(user().UserID(), "4294967303");
    EXPECT_EQ(students->StoredSeatId(), 15);
    EXPECT_EQ(LocalDataMgr::Instance().GetLocalUserLoginData()->Account, "parent@example.com");
    EXPECT_EQ(bus().Count(BrenvikEventName::LoginError), 0);
}

TEST_F(LoginE2E, APhoneLoginSurvivesARestartInAPrivateFileAndNeverReachesTheLog) {
    login().LoginPhone("13800000001", "abcd1234", "+86");
    RunUntilLoginOver();
    // The session holds the token with its "Bearer " prefix, while the saved entry holds it bare,
    // so the prefix is cut off before comparing.
    const std::string token = user().Token().substr(std::string("Bearer ").size());
    ASSERT_FALSE(token.empty());
    // After this the login can only come from what was written to disk.
    Restart();
    const auto saved = LocalDataMgr::Instance().GetLocalUserLoginData();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->token, token);
    EXPECT_EQ(saved->userID, "4294967301");
    struct stat st {};
    ASSERT_EQ(::stat((dataPath() / "secure" / "entries.json").c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: 0600 lets the owner read and
    // write and gives nobody else access.
    EXPECT_EQ(st.st_mode & 0777, 0600);
    EXPECT_FALSE(log.Contains(token));
    EXPECT_FALSE(log.Contains("abcd1234"));
}

TEST_F(LoginE2E, AnExpiredTokenLeadsBackToOneGuestLogin) {
    login().LoginPhone("13800000001", "abcd1234", "+86");
    RunUntilLoginOver();
    ASSERT_EQ(user().UserLoginType, LoginType::parent);
    bool expired = false;
    NetWorkMgr::Instance()
        .SendDataByPost("{}", "/test/expire-tokens", [&](const std::string&) { expired = true; }, "", "")
        .Forget();
    RunUntil([&] { return expired; });
    // The first request after the tokens expired. Its rejection has to lead to the guest login
    // that the next line waits for.
    user().GetUserData();
    RunUntilLoginOver(2);
    EXPECT_EQ(Count(server.Log(), "GET /api/pb/login/user/info/start/app 200"), 1) << server.Log();
    EXPECT_EQ(user().UserID(), "8000000001");
    EXPECT_EQ(user().UserLoginType, LoginType::none);
    EXPECT_EQ(Opened(UILayoutConstants::QuitLoginName), 1);
    EXPECT_FALSE(LocalDataMgr::Instance().GetLocalUserLoginData());
}

TEST_F(LoginE2E, ADeletedAccountCannotLogInAgain) {
    login().LoginPhone("13800000001", "abcd1234", "+86");
    RunUntilLoginOver();
    // Zero stands for no answer yet, which works because the expected answer is 200.
    int result = 0;
    login().DeleteAccount([&](int r) { result = r; }).Forget();
    RunUntil([&] { return result != 0; });
    EXPECT_EQ(result, 200);
    login().LoginPhone("13800000001", "abcd1234", "+86");
    RunUntil([&] { return Opened(UILayoutConstants::CreatAccountTipUIName) > 0; });
    EXPECT_EQ(Opened(UILayoutConstants::CreatAccountTipUIName), 1);
}

}  // namespace
