/*
 * Checks push messaging from the start of the client to its effects in the app. FirebaseInit asks
 * the client for its dependencies, and a good answer attaches the handlers; from then on a token
 * is reported to the server, and an opened message may open panels on the home screen. Most tests
 * drive a recording client by hand and read the scripted requests, the event bus and the log. The
 * last one runs the Linux client itself, with its token file and its delivery on the main thread.
 */
#include <gtest/gtest.h>

#include <vector>

#include "folimo/BuildPaths.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "home/free/FreeUI.h"
#include "home/main/MainUI.h"
#include "net/LoginTestApp.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "net/startup/RequestUtil.h"
#include "platform/push/LinuxPushClient.h"
#include "platform/push/RecordingPushClient.h"
#include "shell/push/PushService.h"
#include "support/FileBytes.h"

using namespace folimo;

namespace {

using Data = std::vector<std::pair<std::string, std::string>>;
constexpr const char* kToken = "tok-123";
constexpr const char* kReportPath = "/api/pb/report/init";

// The app scene with its push service on the in-memory client, a guest session and the
// home screen's stand-in open.
class Push : public test::LoginApp {
protected:
    // The user id is 2^32 + 5, too large for 32 bits. Were it narrowed on its way into the report,
    // it would arrive as 5 and the body comparison would fail.
    Push() : LoginApp(FOLIMO_TEST_FIXTURES) { UserMgr::Instance().SetUserToOther("guest-token", "4294967301"); }

    // The unchecked cast holds only while a RecordingPushClient is the installed PushClient.
    RecordingPushClient& client() { return static_cast<RecordingPushClient&>(rt().Service<PushClient>()); }
    PushService& service() { return *PushService::Instance(); }

    // FirebaseInit runs, and its check answers.
    void StartAndAttach() {
        // The task is not awaited, because it takes three seconds of frame time to complete. The
        // handlers are attached as soon as the check is answered, which is all the callers need.
        service().FirebaseInit().Forget();
        client().AnswerChecks();
    }
    void OpenHome(bool withFreeSection) {
        ClassExtent::openUI(this, UILayoutConstants::MainUIPath, UILayoutConstants::MainUIName);
        // The home screen is opened through an event, so a few frames pass before
        // MainUI::Instance() is expected to exist.
        RunFrames(2);
        ASSERT_NE(MainUI::Instance(), nullptr);
        // MainUI::freeUi is set only below this line, and a "FreeBook" message opens its panel
        // only when there is a free section.
        if (!withFreeSection) return;
        auto* free = MainUI::Instance()->node()->AddComponent<FreeUI>();
        HomeFreeResult books;
        for (int i = 0; i < 3; ++i) books.pictureBookList.push_back(std::make_shared<PictureBooks>());
        free->Init(books);
        MainUI::Instance()->freeUi = free;
    }
    std::vector<std::string> Reports() const {
        std::vector<std::string> bodies;
        for (const auto& r : http->requests())
            if (r.method == HttpMethod::Post && r.url == std::string(kHost) + kReportPath) bodies.push_back(r.body);
        return bodies;
    }
    // Nothing the app logged or showed holds the token.
    void ExpectTokenNowhere() {
        EXPECT_FALSE(log.Contains(kToken));
        // Event data of another type gives null here and is skipped; only text could show the
        // token to the user.
        for (const auto& open : bus().opened)
            if (auto* text = As<std::string>(open->data)) EXPECT_EQ(text->find(kToken), std::string::npos) << *text;
        EXPECT_EQ(NetWorkMgr::Instance().LastErrorKey().find(kToken), std::string::npos);
    }
};

struct RoutingCase {
    const char* name;
    bool opened;
    bool home;
    bool freeSection;
    Data data;
    std::vector<std::string> opens;  // panels asked for once the home screen is open
};

const std::string kRank(UILayoutConstants::RankUIName);
const std::string kSignIn(UILayoutConstants::SignName);
const std::string kFreeBooks(UILayoutConstants::FreeSecondPageName);
// The rows fix the matching rules. The values are compared and not the keys, letter case counts,
// and panels open in the order of the pairs. Repeats are not merged, so two "RankingList" values
// open the panel twice.
const RoutingCase kRouting[] = {
    {"OpenedRankings", true, true, false, {{"a", "RankingList"}}, {kRank}},
    {"NotOpened", false, true, false, {{"a", "RankingList"}}, {}},
    {"NoHomeScreen", true, false, false, {{"a", "RankingList"}}, {}},
    {"OtherLetterCase", true, true, false, {{"a", "rankinglist"}}, {}},
    {"TheKeyDoesNotCount", true, true, false, {{"RankingList", "x"}}, {}},
    {"SignInThenRankings", true, true, false, {{"a", "SignUIName"}, {"b", "RankingList"}}, {kSignIn, kRank}},
    {"FreeBooksWithAFreeSection", true, true, true, {{"a", "FreeBook"}}, {kFreeBooks}},
    {"FreeBooksWithoutOne", true, true, false, {{"a", "FreeBook"}}, {}},
    {"EachMatchingPairActs", true, true, false, {{"a", "RankingList"}, {"b", "RankingList"}}, {kRank, kRank}},
    {"EmptyData", true, true, false, {}, {}},
};

class PushRouting : public Push, public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(PushRouting, OnlyValuesActOnlyWhenOpenedAndOnlyWhileTheHomeScreenExists) {
    const RoutingCase& c = GetParam();
    StartAndAttach();
    if (c.home) OpenHome(c.freeSection);
    log.Clear();
    // Opening the home screen has already added events to the bus, so only those from this index
    // on come from the message.
    const auto before = bus().opened.size();
    client().Deliver({c.data, c.opened});
    std::vector<std::string> opens;
    for (auto i = before; i < bus().opened.size(); ++i) opens.push_back(bus().opened[i]->uiName);
    EXPECT_EQ(opens, c.opens);
}

// The case names become part of the test names, for which GoogleTest allows only letters, digits
// and underscores; they must also be unique.
INSTANTIATE_TEST_SUITE_P(Messages, PushRouting, ::testing::ValuesIn(kRouting),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Push, ATokenIsReportedWithTheUserIdAndTheSessionTokenAndNeverShown) {
    http->Route(HttpMethod::Post, std::string(kHost) + kReportPath, Ok("null"));
    StartAndAttach();
    client().SendToken(kToken);
    RunFrames(3);
    // The whole body is compared, so the order of the fields and the id being sent as a string are
    // both fixed.
    ASSERT_EQ(Reports(), std::vector<std::string>{R"({"fcmToken":"tok-123","userId":"4294967301"})"});
    const auto& sent = http->requests().back();
    EXPECT_EQ(sent.headers.Find("Authorization"), "Bearer guest-token");
    EXPECT_TRUE(log.Contains("push token report answered: code 200"));
    ExpectTokenNowhere();
}

TEST_F(Push, ATokenReportThatFailsOpensTheTipWithoutTheToken) {
    http->Route(HttpMethod::Post, std::string(kHost) + kReportPath, ScriptedHttpClient::Answer::ConnectionFailure());
    StartAndAttach();
    client().SendToken(kToken);
    RunFrames(3);
    // A single report: a failed one is not sent again during these frames.
    EXPECT_EQ(Reports().size(), 1u);
    const auto opened = bus().OpenedNames();
    EXPECT_NE(std::ranges::find(opened, std::string(UILayoutConstants::NetWorkTipName)), opened.end());
    ExpectTokenNowhere();
}

TEST_F(Push, AnEmptyTokenLogsAnErrorAndSendsNothing) {
    StartAndAttach();
    client().SendToken("");
    RunFrames(3);
    EXPECT_TRUE(Reports().empty());
    EXPECT_TRUE(log.Contains("push token notification without a token"));
}

TEST_F(Push, HandlersAreAttachedOnceHoweverOftenTheClientStarts) {
    http->Route(HttpMethod::Post, std::string(kHost) + kReportPath, Ok("null"));
    OpenHome(false);
    // Each start asks for its own check and gets its answer, yet only the first one attaches
    // handlers. Attached three times, they would send three reports and open the panel three
    // times.
    for (int run = 0; run < 3; ++run) StartAndAttach();
    EXPECT_EQ(client().handlerSets, 1);
    client().SendToken(kToken);
    client().Deliver({{{"a", "RankingList"}}, true});
    RunFrames(3);
    EXPECT_EQ(Reports().size(), 1u);
    EXPECT_EQ(std::ranges::count(bus().OpenedNames(), std::string(UILayoutConstants::RankUIName)), 1);
}

TEST_F(Push, EachStartCompletesAfterThreeSecondsOfFrameTimeWhateverTheCheckSays) {
    // The failing pass must come first. Handlers stay attached once set, so after a good pass
    // handlerSets would already be 1 and the expected 0 could not be seen.
    for (bool fails : {true, false}) {
        SCOPED_TRACE(fails ? "the check fails" : "the check succeeds");
        client().checkFailure = fails ? std::optional<std::string>("no push service") : std::nullopt;
        log.Clear();
        auto task = service().FirebaseInit();
        client().AnswerChecks();
        // The two calls add up to the three seconds: at 2.9 the task is still waiting, and the
        // last 0.1 completes it. The check was answered before that, so its answer does not
        // shorten the wait.
        rt().Advance(2.9, 0.1);
        EXPECT_FALSE(task.IsCompleted());
        rt().Advance(0.1, 0.1);
        EXPECT_TRUE(task.IsCompleted());
        EXPECT_EQ(client().handlerSets, fails ? 0 : 1) << "a failed check attaches nothing";
        EXPECT_EQ(log.Contains("push messaging is not available: no push service"), fails);
    }
}

TEST_F(Push, TheStartUpFanOutStartsTheClientAfterTheHomeData) {
    // The home data fails on purpose: the push client must start even then. Nobody answers its
    // check here, so it remains pending and can be counted.
    Answer("/api/pb/home/info/all", Code(500));
    RequestUtil::Instance().RequestData();
    RunFrames(5);
    EXPECT_EQ(client().pendingChecks.size(), 1u);
}

class LinuxPush : public test::TestApp {};

TEST_F(LinuxPush, TheTokenIsKeptPerInstallPrivatelyAndAnnouncedOnceOnTheMainThread) {
    test::TempDir first, second;
    const auto token = LinuxPushClient::LoadOrCreateToken(first.path());
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(LinuxPushClient::LoadOrCreateToken(first.path()), token) << "the same after a restart";
    EXPECT_NE(LinuxPushClient::LoadOrCreateToken(second.path()), token);
    // The mask drops bits such as set-user-ID, so the rest must be exactly read and write for the
    // owner, 0600.
    EXPECT_EQ(std::filesystem::status(first.path() / "push_token").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    LinuxPushClient client(rt());
    std::vector<std::string> tokens;
    std::vector<std::string> values;
    bool available = false;
    client.CheckAndFixDependencies([&](std::optional<std::string> failure) { available = !failure; });
    client.SetHandlers([&](const std::string& t) { tokens.push_back(t); },
                       [&](const PushClient::Message& m) { values.push_back(m.data.at(0).second); });
    // Handlers are set a second time before any frame has run, yet the token must be announced
    // once, not once per call.
    client.SetHandlers([&](const std::string& t) { tokens.push_back(t); },
                       [&](const PushClient::Message& m) { values.push_back(m.data.at(0).second); });
    client.Deliver({{{"a", "RankingList"}}, true});
    // The callbacks are put off until a frame runs, so a caller is never re-entered from inside
    // its own call to the client.
    EXPECT_FALSE(available);
    EXPECT_TRUE(tokens.empty() && values.empty()) << "nothing inside the calls";
    RunFrames(1);
    EXPECT_TRUE(available);
    // The client has already created the token file in the data folder, so this call reads the
    // same token back.
    EXPECT_EQ(tokens, std::vector<std::string>{LinuxPushClient::LoadOrCreateToken(dataPath())});
    EXPECT_EQ(values, std::vector<std::string>{"RankingList"});
}

}  // namespace
