/*
 * Drives the login logic against scripted HTTP answers and checks the requests it sends, the
 * session it leaves and the events it raises. A case registers its answers by path, starts a login
 * and then runs frames so that the follow-up requests can go out. It reads the outcome back from
 * the recorded requests, the bus recorder and the user session. A login that goes through leads
 * into a chain of four GET requests, whose answers and expected order the fixture holds for
 * several cases. Within a loop the recorders keep growing, so rows that count things clear them
 * first.
 */
#include <gtest/gtest.h>

#include "LoginTestApp.h"
#include "framework/storage/LocalDataMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "net/login/LoginAccountLogic.h"
#include "net/session/UserMgr.h"
#include "platform/device/DeviceInfo.h"
#include "support/RecordedAnalytics.h"

using namespace folimo;
using namespace folimo::test;

namespace {

constexpr const char* kGuestPath = "/api/pb/login/user/info/start/app";
constexpr const char* kPhonePath = "/api/pb/login/user/login/phone";
constexpr const char* kInfoPath = "/api/pb/user/info/";
constexpr const char* kHistoryPath = "/api/pb/user/student/history";

// The id is spliced in bare and so becomes a JSON number, while the token goes between quotes.
// Neither is escaped, so both must already fit into JSON. Ids such as 4294967301 lie above 2^32
// (4294967296): cut down to 32 bits that one would become 5 and miss the expected paths.
std::string LoginData(const std::string& id, const std::string& token) {
    return R"({"jwtToken":")" + token + R"(","jwtExpireTime":"2099","userInfo":{"id":)" + id +
           R"(,"username":"Lin","email":"","phone":"13800000001","countryCode":"+86"}})";
}

class Login : public LoginApp {
protected:
    LoginAccountLogic& login() { return *LogicMgr::Instance().GetLogicObjectByType<LoginAccountLogic>(); }
    UserMgr& user() { return UserMgr::Instance(); }
    // The chain's four answers for user id, all successful.
    void AnswerChain(const std::string& id, const std::string& infoData) {
        Answer(kInfoPath + id, Ok(infoData));
        Answer("/api/pb/atlas/list", Ok("[]"));
        // Registered without a query although the request carries "?userId=" and the id, so a
        // route has to match whatever the query is. The two codes are what ReadEndBook later
        // counts as 2.
        Answer("/api/pb/operate/report3", Ok(R"(["B1","B2"])"));
        Answer("/api/pb/source/findUI", Ok(R"({"storageUrl":"https://cdn.test/player.zip"})"));
    }
    // The order matters, since the tests compare this list as a whole. The id stands in the path
    // of the first request and in the query of the third; the other two don't name the user.
    std::vector<std::string> ChainPaths(const std::string& id) const {
        return {kInfoPath + id, "/api/pb/atlas/list", "/api/pb/operate/report3?userId=" + id, "/api/pb/source/findUI"};
    }
    // Compares the complete property object as compact text, so an entry with another source or
    // one property more isn't counted.
    static long HomeEntries() {
        return std::ranges::count_if(RecordedAnalytics().events, [](const AnalyticsClient::Event& e) {
            return e.name == "Enter Homepage" &&
                   json::DumpCompact(e.properties) ==
                       R"({"Source":"By clicking Login button and completing login process"})";
        });
    }
    // The count is capped at the number of requests, because stepping back past the start of the
    // vector would be undefined. With two requests, Tail(4) gives both, and the comparison with
    // four expected paths fails cleanly.
    std::vector<std::string> Tail(std::size_t n) const {
        auto paths = Paths();
        return {paths.end() - static_cast<std::ptrdiff_t>(std::min(n, paths.size())), paths.end()};
    }
};

// The null column picks the login to call: a row with a phone goes through LoginPhone, the others
// through LoginEmail. No frame runs here, so the refusal has to come within the call itself.
TEST_F(Login, TypedInputIsCheckedBeforeAnythingIsSent) {
    struct Case {
        const char* phone;
        const char* email;
        const char* toast;
    };
    const Case kCases[] = {{"12345", nullptr, "PHONE_WRONG"}, {"12345a", nullptr, "PHONE_WRONG"},
                           {nullptr, "a@b", "EMAIL_WRONG"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.phone ? c.phone : c.email);
        // The recorder adds up over the rows; without this the second row would see two toasts
        // where one is expected.
        bus().opened.clear();
        if (c.phone)
            login().LoginPhone(c.phone, "abcd1234", "+86");
        else
            login().LoginEmail(c.email, "abcd1234");
        EXPECT_EQ(bus().Toasts(UILayoutConstants::CommonToastUIByKeyName), std::vector<std::string>{c.toast});
    }
    // Stands after the loop and so covers the three rows together.
    EXPECT_TRUE(http->requests().empty());
}

TEST_F(Login, APhoneLoginPostsExactlyItsFieldsWithoutAuthorization) {
    // With a token already in the session, a missing header shows that the login leaves it out,
    // and not merely that there was none to send.
    user().UserEntity.Token = "Bearer old";
    login().LoginPhone("13800000001", "abcd1234", "+86");
    ASSERT_EQ(http->requests().size(), 1u);
    EXPECT_EQ(Paths()[0], kPhonePath);
    // Compared as text, so the order of the keys counts and an additional field would fail.
    EXPECT_EQ(http->requests()[0].body, R"({"identify":"13800000001","password":"abcd1234","countryCode":"+86"})");
    EXPECT_FALSE(AuthorizationOf(0));
    EXPECT_EQ(user().createPhone, "13800000001");
    // Gives the request time to end, so that what is logged on its way is there before the
    // password is searched for.
    RunFrames(3);
    EXPECT_FALSE(log.Contains("abcd1234"));
}

// Follows a typed login to its end: the POST, the lookup of the user with the new token, then the
// chain. As the lookup names child 7, no choice of a child is needed.
TEST_F(Login, ASuccessfulAnswerSignsTheParentInAndChecksTheDefaultChild) {
    Answer(kPhonePath, Ok(LoginData("4294967301", "tok")), HttpMethod::Post);
    AnswerChain("4294967301", R"({"id":4294967301,"status":1,"studentId":7})");
    login().LoginPhone("13800000001", "abcd1234", "+86");
    RunFrames(2);
    EXPECT_EQ(user().UserLoginType, LoginType::parent);
    EXPECT_EQ(user().Token(), "Bearer tok");
    const auto saved = LocalDataMgr::Instance().GetLocalUserLoginData();
    ASSERT_TRUE(saved);
    // The saved data keeps the bare token, while the session holds it with "Bearer " in front.
    EXPECT_EQ(saved->token, "tok");
    EXPECT_EQ(saved->Account, "13800000001");
    // Stops the test here if the lookup was never sent, since indexing past the end of the vector
    // would be undefined.
    ASSERT_GE(Paths().size(), 2u);
    EXPECT_EQ(Paths()[1], std::string(kInfoPath) + "4294967301");
    EXPECT_EQ(AuthorizationOf(1), "Bearer tok");
    RunFrames(20);
    EXPECT_EQ(students->listRefreshes, 1);
    EXPECT_EQ(students->assignmentFetches, 1);
    ASSERT_GE(Paths().size(), 4u);
    // Index 0 is the login, 1 the lookup for the default child and 2 the start of the chain, which
    // puts the reward request at 3.
    EXPECT_EQ(Paths()[3], "/api/pb/rewards/login?userId=4294967301") << "asked once the chain has started";
    EXPECT_EQ(bus().Count(BrenvikEventName::PostLoginOver), 1);
    EXPECT_EQ(bus().Count(BrenvikEventName::LoginOver), 1);
    EXPECT_EQ(login().QuarnUIUrl, "https://cdn.test/player.zip");
    EXPECT_EQ(user().ReadEndBook("", ""), 2);
    EXPECT_EQ(HomeEntries(), 1);
    EXPECT_EQ(RecordedAnalytics().userId(), "4294967301");
    // The closing quote belongs to the search text: a bare "tok" would also match the word
    // "token", which may well be logged.
    EXPECT_FALSE(log.Contains("tok\"")) << "no token in the log";
}

// Codes 10014 and 10036 lead to the offer to create an account, other failures to a LoginError
// event. A toast appears just for the row whose answer brings a message.
TEST_F(Login, FailedAnswersLetTheScreenTryAgain) {
    struct Case {
        const char* name;
        ScriptedHttpClient::Answer answer;
        bool offer;      // the account-creation offer opens
        int loginErrors;
        std::vector<std::string> toasts;
    };
    const Case kCases[] = {
        {"no such account 10014", Code(10014, "no"), true, 0, {}},
        {"no such account 10036", Code(10036, "no"), true, 0, {}},
        {"wrong password", Code(10003, "Wrong password"), false, 1, {"Wrong password"}},
        {"200 without a profile", Ok(R"({"jwtToken":"t"})"), false, 1, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Requests, panels and events start over for the row; the counts below would otherwise
        // include those of the rows before.
        http->Clear();
        bus().opened.clear();
        bus().events.clear();
        Answer(kPhonePath, c.answer, HttpMethod::Post);
        login().LoginPhone("13800000001", "abcd1234", "+86");
        RunFrames(3);
        const auto names = bus().OpenedNames();
        EXPECT_EQ(std::ranges::count(names, UILayoutConstants::CreatAccountTipUIName), c.offer ? 1 : 0);
        EXPECT_EQ(bus().Count(BrenvikEventName::LoginError), c.loginErrors);
        EXPECT_EQ(bus().Toasts(UILayoutConstants::CommonToastUIName), c.toasts);
        EXPECT_EQ(user().UserLoginType, LoginType::none) << "nothing of the session changes";
        EXPECT_EQ(http->requests().size(), 1u);
    }
}

TEST_F(Login, ADefaultChildCheckWithoutAnAnswerEndsTheTypedLogin) {
    Answer(kPhonePath, Ok(LoginData("4294967301", "tok")), HttpMethod::Post);
    // The login itself succeeds and just this lookup fails: HTTP status 200 with code 500 in the
    // envelope. The typed login must still end in an error event, or the screen would wait on.
    Answer(std::string(kInfoPath) + "4294967301", Code(500));
    login().LoginPhone("13800000001", "abcd1234", "+86");
    RunFrames(6);
    EXPECT_EQ(bus().Count(BrenvikEventName::LoginError), 1);
    EXPECT_EQ(bus().Count(BrenvikEventName::PostLoginOver), 0);
}

TEST_F(Login, ThreeFailedGuestLoginsClearTheTokenAndRunNoChain) {
    user().UserEntity.Token = "Bearer expired";
    Answer(kGuestPath, Code(500));
    login().LoginCollect();
    RunFrames(12);
    EXPECT_EQ(Paths(), std::vector<std::string>(3, kGuestPath));
    // The expired token must not travel with a guest login, even though the session still held it
    // when the first attempt began.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(AuthorizationOf(i));
    EXPECT_EQ(user().Token(), "");
    EXPECT_TRUE(bus().events.empty());

    login().LoginCollect();
    RunFrames(6);
    // Three requests from the first call and one from the second make four, so the run of failures
    // is remembered between calls.
    EXPECT_EQ(Paths().size(), 4u) << "after three failures in a run a guest login is tried once";
}

TEST_F(Login, AGuestLoginRunsTheChainInOrderWithTheGuestToken) {
    Answer(kGuestPath, Ok(LoginData("8000000001", "guest-t")));
    AnswerChain("8000000001", R"({"id":8000000001,"status":0})");
    login().LoginCollect();
    RunFrames(15);
    EXPECT_EQ(Paths().front(), kGuestPath);
    EXPECT_EQ(Tail(4), ChainPaths("8000000001"));
    // Index 0 is the guest login, which supplies the token; 1 to 4 are the chain that has to use
    // it.
    for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(AuthorizationOf(i), "Bearer guest-t");
    // Compares names and order exactly. LoginError is watched as well, so its absence is checked
    // too.
    EXPECT_EQ(bus().events, (std::vector<std::string>{"PostLoginOver", "UpdataUserInfo", "LoginOver", "LikeToSignSuc"}));
    EXPECT_EQ(user().UserLoginType, LoginType::none);
    EXPECT_EQ(user().UserID(), "8000000001");
}

TEST_F(Login, WithTheProfileFormOpenTheChainEndsWithLoginOverOnly) {
    // The panel is built from the toast's path but opened under the form's name, and that name is
    // what the lookup in the next line goes by.
    ClassExtent::openUI(this, UILayoutConstants::CommonToastUIPath, UILayoutConstants::AccountDataName);
    ASSERT_TRUE(UIManager::Instance()->FindUIByUiStack(UILayoutConstants::AccountDataName));
    AnswerChain("8000000001", R"({"id":8000000001,"status":0})");
    // No login answer fills the session here, so the id the chain puts into its requests is set by
    // hand.
    user().UserEntity.UserID = "8000000001";
    login().StartLoginFlow();
    RunFrames(15);
    EXPECT_EQ(bus().Count(BrenvikEventName::LoginOver), 1);
    EXPECT_EQ(bus().Count(BrenvikEventName::LikeToSignSuc), 0);
}

// The empty answer is registered before AnswerChain adds a good one for the same route, so the
// first run meets the empty one.
TEST_F(Login, TheChainStopsOnAnEmptyReadBooksAnswerAndRestartsFromTheTop) {
    user().UserEntity.UserID = "8000000001";
    // The first answer of a route is given first.
    Answer("/api/pb/operate/report3", ScriptedHttpClient::Answer::Reply(200, ""));
    AnswerChain("8000000001", R"({"id":8000000001,"status":0})");
    login().StartLoginFlow();
    RunFrames(15);
    EXPECT_EQ(Tail(1)[0], "/api/pb/operate/report3?userId=8000000001");
    EXPECT_EQ(bus().Count(BrenvikEventName::LoginOver), 0);

    const auto before = Paths().size();
    login().StartLoginFlow();
    // Counted before a frame runs: the restart sends its first request at once, and the info path
    // shows that it doesn't resume at the read books.
    EXPECT_EQ(Paths().size(), before + 1);
    EXPECT_EQ(Paths().back(), std::string(kInfoPath) + "8000000001");
}

TEST_F(Login, APlayerAddressOnlyFromACompleteSuccess) {
    struct Case {
        const char* answer;
        const char* url;
    };
    const Case kCases[] = {
        {R"({"code":"200","data":{"storageUrl":"https://cdn.test/p.zip"}})", "https://cdn.test/p.zip"},
        {R"({"code":200,"data":{}})", ""},
        {R"({"code":500,"data":{"storageUrl":"https://cdn.test/p.zip"}})", ""},
    };
    user().UserEntity.UserID = "1";
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.answer);
        http->Clear();
        // Has to come before AnswerChain, whose own answer for this route then waits behind it.
        Answer("/api/pb/source/findUI", ScriptedHttpClient::Answer::Reply(200, c.answer));
        AnswerChain("1", R"({"id":1,"status":0})");
        // Makes an expected empty address mean that the old one was cleared, not that it was never
        // set.
        login().QuarnUIUrl = "stale";
        login().StartLoginFlow();
        RunFrames(15);
        EXPECT_EQ(login().QuarnUIUrl, c.url);
    }
}

// Both halves start without a default child, and the history answer decides. Without a token the
// panel for choosing a child opens; with one the login goes on as that child.
TEST_F(Login, TheDefaultChildDecidesHowTheLoginGoesOn) {
    user().SetAccountData({"p", "4294967302", "tok"}, nullptr);
    Answer(std::string(kInfoPath) + "4294967302", Ok(R"({"id":4294967302,"status":1,"studentId":0})"));
    Answer(kHistoryPath, Ok(R"({"needHandle":true,"token":""})"));
    login().LoginCheckDefaultStudent(true);
    RunFrames(6);
    ASSERT_EQ(bus().OpenedNames(), std::vector<std::string>{std::string(UILayoutConstants::StudentSelUIName)});
    auto* open = dynamic_cast<OpenStudentSelUIEventData*>(bus().opened[0]->data.get());
    ASSERT_NE(open, nullptr);
    EXPECT_FALSE(open->canClose);
    EXPECT_EQ(Paths().size(), 2u) << "no chain runs until a child is chosen";

    http->Clear();
    // Two answers wait on this route: the lookup gets this one without a child, and the chain
    // later gets the one with child 21 from AnswerChain.
    Answer(std::string(kInfoPath) + "4294967302", Ok(R"({"id":4294967302,"status":1,"studentId":0})"));
    Answer(kHistoryPath, Ok(R"({"needHandle":true,"token":"child-t","seatId":15})"));
    Answer("/api/pb/rewards/login", Ok(R"({"rewardsFlag":true,"rewardsType":2,"rewardsCount":5})"));
    AnswerChain("4294967302", R"({"id":4294967302,"status":1,"studentId":21})");
    login().LoginCheckDefaultStudent(true);
    RunFrames(20);
    EXPECT_EQ(user().Token(), "Bearer child-t");
    EXPECT_EQ(students->StoredSeatId(), 15);
    const auto paths = Paths();
    // The window starts one request before the atlas list and spans four, so it ends two requests
    // after it. By then the child's token must have replaced the parent's.
    const auto chainStart = std::ranges::find(paths, "/api/pb/atlas/list") - paths.begin() - 1;
    for (auto i = chainStart; i < chainStart + 4; ++i) EXPECT_EQ(AuthorizationOf(i), "Bearer child-t");
    ASSERT_TRUE(user().newRegisterRights);
    EXPECT_EQ(user().newRegisterRights->rewardsCount, 5);
}

// Uses the same path as a guest login, but here the saved token is sent along.
TEST_F(Login, TheAutomaticLoginUsesTheSavedTokenAndAsksNoReward) {
    user().SetAccountData({"p", "4294967301", "saved"}, nullptr);
    Answer(kGuestPath, Ok(LoginData("4294967301", "saved")));
    AnswerChain("4294967301", R"({"id":4294967301,"status":1,"studentId":7})");
    login().LoginAccountAuto();
    RunFrames(20);
    EXPECT_EQ(Paths().front(), kGuestPath);
    EXPECT_EQ(AuthorizationOf(0), "Bearer saved");
    EXPECT_EQ(Tail(4), ChainPaths("4294967301"));
    EXPECT_EQ(std::ranges::count_if(Paths(), [](const std::string& p) { return p.starts_with("/api/pb/rewards"); }), 0);
    EXPECT_EQ(bus().Count(BrenvikEventName::LoginOver), 1);
    EXPECT_EQ(HomeEntries(), 0) << "the automatic login reports no entry";
}

TEST_F(Login, DeletingTheAccountCallsBackWithTheOutcome) {
    struct Case {
        const char* name;
        bool online;
        ScriptedHttpClient::Answer answer;
        int result;
    };
    // The offline row has a success scripted, so its 500 can't stem from the answer and must come
    // from the missing connection.
    const Case kCases[] = {{"deleted", true, Ok("null"), 200},
                           {"refused", true, Code(500), 500},
                           {"offline", false, Ok("null"), 500}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        rt().Service<DeviceInfo>().SetInternetReachability(c.online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                                    : NetworkReachability::NotReachable);
        http->Clear();
        Answer("/api/pb/user/apply/destroy", c.answer);
        // Shared with the callback, so a late call still writes to live memory. The start value 0
        // is no expected outcome, which exposes a callback that never ran.
        auto result = std::make_shared<int>(0);
        login().DeleteAccount([result](int r) { *result = r; }).Forget();
        RunFrames(4);
        EXPECT_EQ(*result, c.result);
    }
}

}  // namespace
