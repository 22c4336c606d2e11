/*
 * Runs account creation against scripted HTTP answers and checks what it requests, stores, opens
 * and logs. An account check comes first: an unknown address leads on to registration, a known one
 * to a prompt, and a good registration stores the session and opens the profile form. The steps
 * after that are tested on their own by awaiting CreatFollowup with a session set up by hand.
 * UserMgr and the other singletons carry state between steps and loop cases, so tests clear or set
 * what they are about to check.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "accounts/AccountPagesTestApp.h"
#include "accounts/profile/ui/AccountData.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/storage/LocalDataMgr.h"
#include "home/liuzi/LiwuHeLiuZi.h"
#include "home/main/MainUI.h"
#include "net/session/UserMgr.h"
#include "platform/runtime/Node.h"
#include "platform/securestore/SecureStore.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// Puts the phone and e-mail routes behind one flag. Answers have to be scripted before SignUp is
// called, as the requests go out while it runs its frames.
class SignUpLogic : public AccountPagesApp {
protected:
    // The plus sign must go out percent-encoded, because a bare plus in a query is commonly read
    // as a space. The comparison is by text, so the lower-case b counts.
    static constexpr const char* kPhoneQuery = "?identify=5551234&countryCode=%2b1";

    void CheckAnswers(const ScriptedHttpClient::Answer& check, bool email = false) {
        Answer(std::string(email ? kCheckEmail : kCheckPhone), check);
    }
    // The four frames give the check, the registration and the storing time to finish, so callers
    // can read the outcome straight after.
    void SignUp(bool email = false) {
        email ? signUp().CreatByEmail("kid@example.com", "abcd1234") : signUp().CreatByPhone("5551234", "abcd1234", "+1");
        RunFrames(4);
    }
    // Reads the store itself and not a cached session; an empty optional means nothing was saved.
    static std::optional<std::string> SavedLogin() { return Runtime::Require().Service<SecureStore>().Get("account"); }
    int Opened(std::string_view name) const {
        // The cast is needed because bus() cannot be called on a const fixture; the names are only
        // read here.
        const auto names = const_cast<SignUpLogic*>(this)->bus().OpenedNames();
        return static_cast<int>(std::ranges::count(names, name));
    }
    // The open data of the last panel of that name asked for.
    template <class T>
    const T* OpenData(std::string_view name) {
        // Walks from the newest entry back, so an earlier panel of the same name does not hide the
        // latest. The result points into data held by the recorded entry, so fetch it again after
        // bus().opened is cleared.
        for (auto it = bus().opened.rbegin(); it != bus().opened.rend(); ++it)
            if ((*it)->UIName() == name) {
                // Object types are reached by a checked cast, which gives null for a different
                // type; plain data goes through As. The branch not taken is never instantiated for
                // T.
                if constexpr (std::is_base_of_v<Object, T>)
                    return dynamic_cast<const T*>((*it)->Data().get());
                else
                    return As<T>((*it)->Data());
            }
        return nullptr;
    }
    static constexpr const char* kSuccess =
        R"({"jwtToken":"abc","userInfo":{"id":123,"phone":"5551234","countryCode":"+1","babyName":"Vorn kid"}})";
};

TEST_F(SignUpLogic, TheAccountCheckDecidesBetweenRegistrationAndTheExistsPrompt) {
    CheckAnswers(Ok(R"("EMAIL_NUMBER_NOT_EXIST")"));
    // The registration fails on purpose: its request can be examined while no session is left
    // behind for the sign-ups that follow.
    Answer(kRegisterPhone, Code(500), HttpMethod::Post);
    SignUp();
    // Guards the index below, and shows that a registration request followed the check.
    ASSERT_GE(Paths().size(), 2u);
    EXPECT_EQ(Paths()[0], std::string(kCheckPhone) + kPhoneQuery);
    EXPECT_FALSE(AuthorizationOf(0)) << "a sign-up goes without a token";
    // Comparing the dumped text fixes the order of the keys as well as their values.
    EXPECT_EQ(LastBody(kRegisterPhone).dump(), R"({"identify":"5551234","countryCode":"+1","password":"abcd1234"})");

    // The same number is now reported as known, so only the check's answer differs from the first
    // run.
    http->Replace(HttpMethod::Get, kHost + std::string(kCheckPhone), Ok(R"("EXIST")"));
    bus().opened.clear();
    SignUp();
    const auto* known = OpenData<CreatUserInfoNew>(UILayoutConstants::ExistsAccountTipName);
    ASSERT_NE(known, nullptr);
    EXPECT_EQ(known->phone, "5551234");
    EXPECT_EQ(known->countryCode, "+1");
    EXPECT_EQ(known->email, std::nullopt);
    // The one request counted here is from the first sign-up above.
    EXPECT_EQ(Requests(kRegisterPhone), 1) << "no second registration";

    // The e-mail route must fill email and leave phone empty, the reverse of the phone route, and
    // its '@' goes out as %40.
    CheckAnswers(Ok(R"("EXIST")"), true);
    bus().opened.clear();
    SignUp(true);
    EXPECT_EQ(Paths().back(), std::string(kCheckEmail) + "?identify=kid%40example.com");
    known = OpenData<CreatUserInfoNew>(UILayoutConstants::ExistsAccountTipName);
    ASSERT_NE(known, nullptr);
    EXPECT_EQ(known->email, "kid@example.com");
    EXPECT_EQ(known->phone, std::nullopt);
}

TEST_F(SignUpLogic, FailedChecksAndRegistrationsShowTheirToastAndStoreNothing) {
    struct Case {
        const char* what;
        bool email;
        ScriptedHttpClient::Answer check;
        // Without a value no registration is scripted, and the test then expects that none is
        // requested.
        std::optional<ScriptedHttpClient::Answer> registration;
        std::vector<std::string> toasts;
        // Expected CreatAccountFailed events. A check answering 500 or nothing at all sends none,
        // while a check 200 without data counts as a failed sign-up, like the failed
        // registrations.
        int failedEvents;
    };
    const Case kCases[] = {
        {"an e-mail check answering 500", true, Code(500), std::nullopt, {"PHONE_WRONG"}, 0},
        {"an empty check", false, ScriptedHttpClient::Answer::Reply(200, ""), std::nullopt, {}, 0},
        {"a check 200 without data", false, Code(200), std::nullopt, {"REGISTER_FAIL"}, 1},
        {"a registration answering 500", false, Ok(R"("EMAIL_NUMBER_NOT_EXIST")"), Code(500), {"REGISTER_FAIL"}, 1},
        {"an empty registration answer", true, Ok(R"("EMAIL_NUMBER_NOT_EXIST")"),
         ScriptedHttpClient::Answer::Reply(200, ""), {"REGISTER_FAIL"}, 1},
        {"a registration 200 without the account record", false, Ok(R"("EMAIL_NUMBER_NOT_EXIST")"),
         Ok(R"({"jwtToken":"abc"})"), {"REGISTER_FAIL"}, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Requests, panels and events are cleared so that the counts belong to one case. The saved
        // login and session are not, because each case must leave them empty; a leak would fail
        // the checks below.
        http->Clear();
        bus().opened.clear();
        bus().events.clear();
        CheckAnswers(c.check, c.email);
        if (c.registration) Answer(c.email ? kRegisterEmail : kRegisterPhone, *c.registration, HttpMethod::Post);
        SignUp(c.email);
        EXPECT_EQ(KeyToasts(), c.toasts);
        EXPECT_EQ(bus().Count(BrenvikEventName::CreatAccountFailed), c.failedEvents);
        EXPECT_EQ(Requests(c.email ? kRegisterEmail : kRegisterPhone), c.registration ? 1 : 0);
        EXPECT_FALSE(SavedLogin());
        EXPECT_FALSE(LocalDataMgr::Instance().GetHistoryUserInfoData());
        EXPECT_EQ(UserMgr::Instance().UserLoginType, LoginType::none);
        EXPECT_EQ(Opened(UILayoutConstants::AccountDataName), 0);
        EXPECT_EQ(Opened(UILayoutConstants::ExistsAccountTipName), 0);
    }
}

TEST_F(SignUpLogic, ARegistrationStoresTheNewSessionAndOpensTheFirstProfile) {
    // Opened beforehand so that its closing can be observed after the registration.
    OpenStandIn(UILayoutConstants::StudentAccountMainUIName);
    CheckAnswers(Ok(R"("EMAIL_NUMBER_NOT_EXIST")"));
    Answer(kRegisterPhone, Ok(kSuccess), HttpMethod::Post);
    SignUp();
    // The numeric id 123 is saved as text, and the token is saved bare; the session's token adds
    // the "Bearer " prefix.
    EXPECT_EQ(SavedLogin(), R"({"Account":"5551234","userID":"123","token":"abc"})");
    auto& user = UserMgr::Instance();
    EXPECT_EQ(user.Token(), "Bearer abc");
    EXPECT_EQ(user.UserID(), "123");
    EXPECT_EQ(user.UserLoginType, LoginType::parent);
    ASSERT_TRUE(user.UserInfoNew);
    EXPECT_EQ(user.UserInfoNew->phone, "5551234");
    const auto history = LocalDataMgr::Instance().GetHistoryUserInfoData();
    ASSERT_TRUE(history);
    EXPECT_EQ(history->id, 123);
    EXPECT_EQ(students->babyResets, 1) << "the default profile first";
    EXPECT_FALSE(IsOpen(UILayoutConstants::StudentAccountMainUIName)) << "the classroom login ended";
    const auto* form = OpenData<AccountData>(UILayoutConstants::AccountDataName);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(static_cast<int>(form->enterType), 1);

    // A second sign-up over the stored session: the saved login must be replaced, going from token
    // abc to def, and not kept from the first.
    CheckAnswers(Ok(R"("EMAIL_NUMBER_NOT_EXIST")"), true);
    Answer(kRegisterEmail, Ok(R"({"jwtToken":"def","userInfo":{"id":124,"email":"kid@example.com"}})"),
           HttpMethod::Post);
    SignUp(true);
    // The e-mail body has no countryCode key at all, where the phone body carries one.
    EXPECT_EQ(LastBody(kRegisterEmail).dump(), R"({"identify":"kid@example.com","password":"abcd1234"})");
    EXPECT_EQ(SavedLogin(), R"({"Account":"kid@example.com","userID":"124","token":"def"})");
}

TEST_F(SignUpLogic, TheFollowUpRunsItsStepsInOrderAndClosesWhatLiesOverTheHomeScreen) {
    struct Case {
        const char* what;
        std::vector<std::string_view> open;
        bool rewardAnswered;
        std::vector<std::string> analytics;
        // The flag is True in the cases with the end-of-book page open and False with the sticker
        // album. It is part of the request, so it cannot depend on whether the reward is then
        // granted.
        std::string rightsQuery;
        std::vector<std::string_view> closed;  // of the panels opened
    };
    // Expected in all three cases; its source and method come from the RegisterSource and
    // CreatType set in the loop.
    const std::string first = R"(Create account successfully {"Source":"Opening page","Method":"by phone"})";
    // Expected only where the home screen was not already open, so the third case leaves it out.
    const std::string enterHome =
        R"(Enter Homepage {"Source":"By clicking Login button and completing login process"})";
    const Case kCases[] = {
        {"from the end-of-book page",
         {UILayoutConstants::SettlementName},
         true,
         {first, R"(Create account successfully {"Source":"Complete reading page - Reading Rewards"})", enterHome},
         "?userId=123&needReadRewards=True",
         {}},
        {"from the sticker album, the reward refused",
         {UILayoutConstants::AtlasUIName},
         false,
         {first, R"(Create account successfully {"Source":"Pokedex - Share Success"})", enterHome},
         "?userId=123&needReadRewards=False",
         {}},
        {"over the home screen",
         {UILayoutConstants::MainUIName, UILayoutConstants::SettlementName, UILayoutConstants::HeartAwardName,
          UILayoutConstants::SettingsPanelUIName, UILayoutConstants::SetPasswordNewUIName,
          UILayoutConstants::CreatAccountNewName},
         true,
         {first, R"(Create account successfully {"Source":"Complete reading page - Reading Rewards"})"},
         "?userId=123&needReadRewards=True",
         {UILayoutConstants::SettlementName, UILayoutConstants::HeartAwardName, UILayoutConstants::SettingsPanelUIName,
          UILayoutConstants::SetPasswordNewUIName, UILayoutConstants::CreatAccountNewName}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        http->Clear();
        // These counters add up across cases, and the checks below expect exactly one of each.
        students->listRefreshes = students->assignmentFetches = 0;
        bus().events.clear();
        auto& user = UserMgr::Instance();
        // The first case fills this, and the second expects it to be empty after a refused reward,
        // so a leftover value would break that check.
        user.newRegisterRights.reset();
        // No registration runs here, so the session it would leave behind is written by hand
        // before the follow-up starts.
        user.UserLoginType = LoginType::parent;
        user.UserEntity.UserID = "123";
        user.UserEntity.Token = "Bearer abc";
        user.UserEntity.status = 1;
        signUp().RegisterSource = "Opening page";
        signUp().CreatType = CreatAccountLogic::ByPhone;
        // The real home screen, whose gift box the follow-up hides; stand-ins for the rest.
        Node* gift = nullptr;
        for (std::string_view name : c.open) {
            if (name != UILayoutConstants::MainUIName) {
                OpenStandIn(name);
                continue;
            }
            ClassExtent::openUI(nullptr, UILayoutConstants::MainUIPath, name);
            RunFrames(1);
            ASSERT_NE(MainUI::Instance(), nullptr) << log.All();
            gift = MainUI::Instance()->mLiwuHeLiuZi->LiwuObj.get();
            // Switched on first, so that finding it hidden afterwards is the follow-up's doing and
            // not its initial state.
            gift->SetActive(true);
        }
        Answer("/api/pb/rewards/register",
               c.rewardAnswered ? Ok(R"({"rewardsFlag":true,"rewardsType":2,"rewardsCount":5})") : Code(500));
        // Cleared after the panels are open, so that analytics sent by their opening are not taken
        // for the follow-up's.
        RecordedAnalytics().events.clear();
        log.Clear();

        bool done = false;
        // The flag comes in as a parameter because a coroutine copies its parameters into its own
        // frame, while lambda captures stay in the closure object. The flag itself has to outlive
        // the task.
        const auto followUp = [](bool* finished) -> Task<> {
            co_await LogicMgr::Instance().GetLogicObjectByType<CreatAccountLogic>()->CreatFollowup();
            *finished = true;
        };
        // Nobody awaits the task, so done is the only sign that it ran to its end within the six
        // frames.
        followUp(&done).Forget();
        RunFrames(6);
        ASSERT_TRUE(done) << log.All();

        EXPECT_EQ(students->listRefreshes, 1);
        EXPECT_EQ(students->assignmentFetches, 1);
        EXPECT_EQ(AnalyticsEvents(), c.analytics);
        // Picks out the reward requests and compares them as a list, so a second request fails as
        // surely as a wrong query.
        std::vector<std::string> rights;
        for (const auto& p : Paths())
            if (p.starts_with("/api/pb/rewards/register")) rights.push_back(p);
        EXPECT_EQ(rights, std::vector<std::string>{"/api/pb/rewards/register" + c.rightsQuery});
        EXPECT_EQ(user.newRegisterRights.has_value(), c.rewardAnswered);
        EXPECT_GE(Requests("/api/pb/user/info/123"), 2) << "the login chain's and the refresh after the reward";
        EXPECT_EQ(Paths().front(), "/api/pb/user/info/123") << "the login chain started before the reward request";
        for (std::string_view name : c.open) {
            // In the third case MainUI is not listed as closed and must stay, while the other five
            // panels must be gone. An empty list, as in the first two cases, means the opened
            // panel stays.
            const bool closed = std::ranges::find(c.closed, name) != c.closed.end();
            EXPECT_EQ(IsOpen(name), !closed) << name;
        }
        if (gift) EXPECT_FALSE(gift->activeSelf()) << "the home screen's gift box";
        EXPECT_EQ(bus().Count(BrenvikEventName::PostLoginOver), 1);
        // Closes what the follow-up left open, so the next case starts without these panels.
        for (std::string_view name : c.open) ClassExtent::closeUI(nullptr, name, false);
        RunFrames(1);
    }
}

TEST_F(SignUpLogic, NoLogLineHoldsAPasswordOrAToken) {
    CheckAnswers(Ok(R"("EMAIL_NUMBER_NOT_EXIST")"));
    Answer(kRegisterPhone, Ok(R"({"jwtToken":"tok-Zq81x","userInfo":{"id":123,"phone":"5551234"}})"), HttpMethod::Post);
    // Called directly and not through SignUp, which has a fixed password; this one is distinctive
    // enough to search for in the log.
    signUp().CreatByPhone("5551234", "s3cret-Pass1", "+1");
    RunFrames(4);
    // Proves that the token really reached the session. Without this, a sign-up that failed early
    // would pass the log check for nothing.
    ASSERT_EQ(UserMgr::Instance().Token(), "Bearer tok-Zq81x");
    CreatLoginAccountPhoneUI* page = OpenLogIn();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(TapOn(page, "Dialog/InputBg/Tabs/EmailBtn"));
    FillEmail(page, "kid@example.com", "0ther-Pass2");
    Agree(page, true);
    Answer(kLoginEmail, Ok(R"({"jwtToken":"tok-Yw22p","userInfo":{"id":124,"email":"kid@example.com"}})"),
           HttpMethod::Post);
    ASSERT_TRUE(TapOn(page, "Dialog/InputBg/EmailForm/btn_emailCreatLogin"));
    RunFrames(4);
    // The same guard for the login: the password has to have been sent for its absence from the
    // log to mean anything.
    ASSERT_EQ(Requests(kLoginEmail), 1);
    // Each route has its own password and token, so the printed value tells which one was logged.
    for (const char* secret : {"s3cret-Pass1", "0ther-Pass2", "tok-Zq81x", "tok-Yw22p"})
        EXPECT_FALSE(log.Contains(secret)) << secret;
}

}  // namespace
