/*
 * Drives NetWorkMgr against a scripted HTTP client and checks what comes out of it: the requests
 * sent, the callbacks run, the error tips opened and the guest logins started. The Requests
 * fixture swaps the HTTP client, the device info and the login logic for controllable ones and
 * listens on the event bus through OpenRecorder. A test scripts an answer, sends a request, lets
 * frames or time pass, and then reads the recorded requests, the remembered error key and the
 * counters. Requests are recorded at the send, so their URL and headers can be checked at once,
 * while answers arrive only as frames run.
 */
#include "folimo/BuildPaths.h"
#include <memory>
#include <string>
#include <vector>

#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/UIEventParams.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/toast/NetworkTipGuard.h"
#include "net/login/LoginAccountLogic.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "platform/device/DeviceInfo.h"
#include "platform/http/ScriptedHttpClient.h"
#include "platform/runtime/ComponentRegistry.h"
#include "support/AppSceneApp.h"

namespace folimo {

// A panel with no behaviour of its own, for putting names on the panel stack.
class PlainTestPanel : public UIBase {};
FOLIMO_REGISTER_COMPONENT(PlainTestPanel);

namespace {

// Panels on the stack are told apart by name, so one layout path can stand in for the start panel,
// the main panel or the tip.
constexpr std::string_view kPlainPath = "prefabs/UI/Test/PlainPanel";

// Counts the guest logins the request layer asks for.
class CountingLogin : public LoginAccountLogic {
public:
    int guestLogins = 0;
    // Counts and returns without calling the base, so no guest token arrives by itself. Tests that
    // need one set UserEntity.Token by hand.
    void LoginCollect() override { ++guestLogins; }
};

// What went out on the bus to the panel manager.
struct OpenRecorder {
    // Keeps duplicates, so that Count can tell one opening of a panel from two.
    std::vector<std::string> opened;
    int networkStateChanges = 0;
    // The fixture layouts hold no tip dialog: this stands in for it, holding the flag once opened.
    NetworkTipGuard tip;
    // Payloads of another type, and null ones, make the dynamic_cast yield null and are ignored.
    void OnOpen(const EventParamsPtr& p) {
        auto* open = dynamic_cast<const OpenUIEventParams*>(p.get());
        if (!open) return;
        opened.push_back(open->uiName);
        // The path decides here, not the name. A plain panel opened under the tip's name therefore
        // leaves the guard clear, which TipAlreadyOpenIsToldToReReadWhenTheGuardIsClear depends
        // on.
        if (open->uiPath == UILayoutConstants::NetWorkTipUIPath) tip.Hold();
    }
    void OnNetworkState(const EventParamsPtr&) { ++networkStateChanges; }
    int Count(std::string_view name) const { return static_cast<int>(std::count(opened.begin(), opened.end(), name)); }
};

class Requests : public test::AppSceneApp {
protected:
    Requests() : test::AppSceneApp(FOLIMO_TEST_FIXTURES) {
        // Answer builds its routes on this same host, so the two have to change together.
        rt().mutableSettings().Set("url_host", "http://api.test");
        // The stall limit that PostIsCutOnlyWhenItStalls measures against; its 50 s answer and 61
        // s total are chosen around this value.
        rt().mutableSettings().Set("http_stall_seconds", 60.0);
        http = &rt().InstallService<HttpClient>(std::make_unique<ScriptedHttpClient>(rt()));
        DeviceInfo::Values device;
        device.deviceModel = "Tab";
        device.operatingSystem = "Linux 6.1";
        device.deviceUniqueIdentifier = "id-1";
        this->device = &rt().InstallService<DeviceInfo>(std::make_unique<DeviceInfo>(device));
        auto login = std::make_unique<CountingLogin>();
        // The raw pointer has to be taken before the move below, which leaves the local unique_ptr
        // empty.
        this->login = login.get();
        // Stored under the base class's name, so that code looking up LoginAccountLogic gets the
        // counting version.
        LogicMgr::Instance().logicDic["folimo::LoginAccountLogic"] = std::move(login);
        auto& bus = BrenvikEventManager::Instance();
        // Both handles point at the fixture's own recorder, so events must stop before that member
        // is destroyed.
        bus.RegisterEventMessage(BrenvikEventName::OPEN_UI, BrenvikEventHandle::Of<&OpenRecorder::OnOpen>(&opens));
        bus.RegisterEventMessage(BrenvikEventName::ChangeNetWorkState,
                                 BrenvikEventHandle::Of<&OpenRecorder::OnNetworkState>(&opens));
    }
    // Shutdown is called here and not left to the base destructor, because that one runs only
    // after opens and the other members of this class are gone.
    ~Requests() override { Shutdown(); }

    // Sends a GET of path and returns what its callback received (or nothing).
    std::shared_ptr<std::optional<std::string>> Get(std::string path, std::string auth = "") {
        // The callback shares ownership of the result, so an answer that comes after the caller
        // dropped its pointer still has a valid place to write. An empty optional means the
        // callback never ran, which is different from a callback that got an empty body.
        auto got = std::make_shared<std::optional<std::string>>();
        // The empty last argument sends the request to the url_host setting; a non-empty one names
        // another host, as AuthorizationGoesOnlyToTheRestHost does.
        NetWorkMgr::Instance().SendDataByGet(std::move(path), [got](const std::string& body) { *got = body; },
                                             std::move(auth), "").Forget();
        return got;
    }
    // Needs at least one recorded request, since back() on an empty container is undefined.
    const ScriptedHttpClient::Recorded& Last() const { return http->requests().back(); }
    // Keeps the order in which the headers were set, because the tests compare order as well as
    // presence.
    std::vector<std::string> HeaderNames(const ScriptedHttpClient::Recorded& r) const {
        std::vector<std::string> names;
        for (const auto& h : r.headers) names.push_back(h.name);
        return names;
    }
    std::string Error() const { return NetWorkMgr::Instance().networkData.error; }
    // The path is appended to the host as it is, so it must begin with a slash. Routes are
    // scripted per method, and GET is assumed unless m says otherwise.
    void Answer(std::string path, ScriptedHttpClient::Answer a, HttpMethod m = HttpMethod::Get) {
        http->Route(m, "http://api.test" + path, std::move(a));
    }

    // These three pointers only observe. The runtime owns the client and the device info, and
    // LogicMgr owns the login logic.
    ScriptedHttpClient* http = nullptr;
    DeviceInfo* device = nullptr;
    CountingLogin* login = nullptr;
    OpenRecorder opens;
};

using A = ScriptedHttpClient::Answer;

// The table fixes the order of the checks. A transfer error, or a 500 whose body has no code,
// opens a tip and skips the callback. Code 10008 means an expired session under any status tried
// here, as a number or as a string, and skips both tip and callback. Other bodies under status 200
// reach the callback unchanged, even an empty one, an array or an unknown code such as 10014.
TEST_F(Requests, AnswersAreClassifiedBeforeAnyCallback) {
    struct Case {
        const char* name;
        A answer;
        // nullopt demands that the callback does not run; an empty string demands that it runs
        // with an empty body.
        std::optional<std::string> callbackGot;
        std::string tipKey;  // "" when no tip
        bool expiry;
    };
    const Case kCases[] = {
        {"transfer error", A::ConnectionFailure(), std::nullopt, "NETWORK_TIMEOUT", false},
        {"500 without code", A::Reply(500, "oops"), std::nullopt, "NETWORK_ERR", false},
        {"10008 under 500", A::Reply(500, R"({"code":10008})"), std::nullopt, "", true},
        {"10008 under 200", A::Reply(200, R"({"code":"10008","data":null})"), std::nullopt, "", true},
        {"other code", A::Reply(200, R"({"code":10014,"message":"no"})"), R"({"code":10014,"message":"no"})", "", false},
        {"empty body", A::Reply(200, ""), "", "", false},
        {"array body", A::Reply(200, "[1]"), "[1]", "", false},
    };
    int index = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own path, so a route scripted for an earlier case cannot answer a
        // later one.
        const std::string path = "/api/pb/case" + std::to_string(index++);
        opens.tip.Release();  // the last case's tip closed
        opens.opened.clear();
        // The counter runs on through the whole table, so each case is judged by its difference.
        const int loginsBefore = login->guestLogins;
        UserMgr::Instance().UserEntity.Token = std::string("Bearer ") + c.name;  // a fresh session each case
        Answer(path, c.answer);
        auto got = Get(path);
        RunFrames(3);
        EXPECT_EQ(*got, c.callbackGot);
        EXPECT_EQ(opens.Count(UILayoutConstants::NetWorkTipName), c.tipKey.empty() ? 0 : 1);
        // The error key is compared only where a tip is due; for the other rows the table makes no
        // claim about it.
        if (!c.tipKey.empty()) {
            EXPECT_EQ(Error(), c.tipKey);
        }
        EXPECT_EQ(login->guestLogins - loginsBefore, c.expiry ? 1 : 0);
    }
}

// Reachability is checked before anything is sent, so the error key and the tip are there without
// a single frame having run. The two frames at the end show that no callback follows later.
TEST_F(Requests, OfflineShowsTheTipInTheSameFrameAndSendsNothing) {
    device->SetInternetReachability(NetworkReachability::NotReachable);
    auto got = Get("/api/pb/x");
    EXPECT_EQ(Error(), "NETWORK_UNAVAILABLE");
    EXPECT_EQ(opens.Count(UILayoutConstants::NetWorkTipName), 1);
    EXPECT_TRUE(http->requests().empty());
    RunFrames(2);
    EXPECT_FALSE(*got);
}

// The first check stands at 44.5 s and the second at 45.5 s, so the cut must fall between them. It
// comes well before the fixture's 60 s stall setting, so a GET has a limit of its own.
TEST_F(Requests, GetWithoutAnAnswerTimesOutAfter45Seconds) {
    Answer("/api/pb/silent", A::NoAnswer());
    auto got = Get("/api/pb/silent");
    Advance(44.5, 0.5);
    EXPECT_EQ(Error(), "");
    Advance(1.0, 0.5);
    EXPECT_EQ(Error(), "NETWORK_TIMEOUT");
    EXPECT_FALSE(*got);
}

// Without a token the Authorization header is left out altogether, not sent empty; with one it
// comes first.
TEST_F(Requests, CommonHeadersInTheirOrder) {
    Get("/api/pb/a", "");
    EXPECT_EQ(HeaderNames(Last()), (std::vector<std::string>{"appLang", "eTz", "eLng", "phoneInfo"}));
    Get("/api/pb/a", "Bearer t1");
    EXPECT_EQ(HeaderNames(Last()), (std::vector<std::string>{"Authorization", "appLang", "eTz", "eLng", "phoneInfo"}));
    EXPECT_EQ(Last().headers.Find("Authorization"), "Bearer t1");
    EXPECT_EQ(Last().headers.Find("appLang"), "en");
    EXPECT_EQ(Last().headers.Find("eTz"), "CST +000000");

    LocaliZationMgr::SetLanguage(LanguageTypeVorn::ChineseSimplified);
    // Eight hours in seconds, 28800. The zone header was already built for the first request
    // above, so it keeps its zero offset although the clock has moved, while the language header
    // follows the change.
    wallClock().SetUtcOffset(8 * 3600);
    Get("/api/pb/a", "");
    EXPECT_EQ(Last().headers.Find("appLang"), "zh") << "read anew for each request";
    EXPECT_EQ(Last().headers.Find("eTz"), "CST +000000") << "built once per run";

    // A null callback is allowed. On a POST the content type goes in front of the common headers.
    NetWorkMgr::Instance().SendDataByPost(R"({"k":1})", "/api/pb/p", nullptr, "Bearer t1", "").Forget();
    EXPECT_EQ(HeaderNames(Last()).front(), "Content-Type");
    EXPECT_EQ(Last().headers.Find("Content-Type"), "application/json");
    EXPECT_EQ(Last().body, R"({"k":1})");
}

// A host given by the caller replaces url_host, and the token is then dropped even though the
// caller passed one. In neither case may the token appear in the log.
TEST_F(Requests, AuthorizationGoesOnlyToTheRestHost) {
    NetWorkMgr::Instance().SendDataByPost("{}", "/webapi/surveyResult", nullptr, "Bearer secret", "http://other.test").Forget();
    EXPECT_EQ(Last().url, "http://other.test/webapi/surveyResult");
    EXPECT_FALSE(Last().headers.Find("Authorization"));
    Get("/api/pb/a", "Bearer secret");
    EXPECT_EQ(Last().url, "http://api.test/api/pb/a");
    EXPECT_TRUE(Last().headers.Find("Authorization"));
    EXPECT_FALSE(log.Contains("secret"));
}

// The first failure opens the tip, and the recorder then holds the guard. The second finds it
// held, so it neither opens another tip nor announces a change, but it still overwrites the
// remembered error: NETWORK_TIMEOUT becomes NETWORK_ERR.
TEST_F(Requests, OneTipForTwoFailuresAndItKeepsTheFirstKey) {
    Answer("/api/pb/down", A::ConnectionFailure());
    Answer("/api/pb/err", A::Reply(503, "busy"));
    Get("/api/pb/down");
    Get("/api/pb/err");
    RunFrames(3);
    EXPECT_EQ(opens.Count(UILayoutConstants::NetWorkTipName), 1);
    EXPECT_EQ(opens.networkStateChanges, 0);
    EXPECT_EQ(Error(), "NETWORK_ERR") << "the remembered error moves on; the open tip does not re-read it";
}

TEST_F(Requests, TipAlreadyOpenIsToldToReReadWhenTheGuardIsClear) {
    // Puts the tip's name on the stack by the plain path, so the recorder does not hold the guard:
    // the tip is open, yet the guard is clear.
    ClassExtent::openUI(this, kPlainPath, UILayoutConstants::NetWorkTipName);
    ASSERT_NE(UIManager::Instance()->FindUIByUiStack(UILayoutConstants::NetWorkTipName), nullptr);
    // Forgets the opening just made, so the count below covers only what the failed request
    // causes.
    opens.opened.clear();
    Answer("/api/pb/down", A::ConnectionFailure());
    Get("/api/pb/down");
    RunFrames(2);
    EXPECT_EQ(opens.networkStateChanges, 1);
    EXPECT_EQ(opens.Count(UILayoutConstants::NetWorkTipName), 0);
}

// ReQuest repeats the path, the body and the callback of the last request but takes the token from
// UserMgr at that moment. The first send has no token, the repeat carries "Bearer now", and its
// answer reaches the original callback, so calls goes from 0 to 1.
TEST_F(Requests, ResendRepeatsTheLastRequestWithTheCurrentToken) {
    Answer("/api/pb/login", A::ConnectionFailure());
    int calls = 0;
    NetWorkMgr::Instance().SendDataByPost(R"({"phone":"1"})", "/api/pb/login", [&](const std::string&) { ++calls; },
                                          "", "").Forget();
    RunFrames(2);
    EXPECT_EQ(calls, 0);
    UserMgr::Instance().UserEntity.Token = "Bearer now";
    http->Route(HttpMethod::Post, "http://api.test/api/pb/login", A::Reply(200, R"({"code":200})"));
    NetWorkMgr::Instance().ReQuest();
    EXPECT_EQ(Last().url, "http://api.test/api/pb/login");
    EXPECT_EQ(Last().body, R"({"phone":"1"})");
    EXPECT_EQ(Last().headers.Find("Authorization"), "Bearer now");
    RunFrames(2);
    EXPECT_EQ(calls, 1);
}

// A resend passes the same reachability check as a first send. The guard held since the first
// failure keeps the second from opening another tip.
TEST_F(Requests, ResendWhileStillOfflineSendsNothing) {
    device->SetInternetReachability(NetworkReachability::NotReachable);
    Get("/api/pb/a");
    NetWorkMgr::Instance().ReQuest();
    EXPECT_TRUE(http->requests().empty());
    EXPECT_EQ(opens.Count(UILayoutConstants::NetWorkTipName), 1) << "the guard is still set";
}

// With nothing but the start panel on the stack the expiry still resets the session and starts a
// guest login; only the notice is left out.
TEST_F(Requests, ExpiryOnTheLoneStartPanelOpensNoNotice) {
    ClassExtent::openUI(this, kPlainPath, UILayoutConstants::StartPanelName);
    UserMgr::Instance().UserEntity = {"1", "Bearer old", "p@example.test", 1, 0};
    Answer("/api/pb/a", A::Reply(200, R"({"code":10008})"));
    Get("/api/pb/a", "Bearer old");
    RunFrames(2);
    EXPECT_EQ(login->guestLogins, 1);
    EXPECT_EQ(UserMgr::Instance().UserEntity.status, 0);
    EXPECT_EQ(UserMgr::Instance().UserLoginType, LoginType::none);
    EXPECT_EQ(opens.Count(UILayoutConstants::QuitLoginName), 0);
}

// Here the main panel lies on the stack too, so a notice is due. Both answers report the end of
// the same session, one under status 200 and one under 500, and only the first to be handled may
// reset, log in and open the notice. The count of 2 further down includes that first login.
TEST_F(Requests, TwoExpiriesInOneFrameResetAndLogInOnceAndOpenOneNotice) {
    ClassExtent::openUI(this, kPlainPath, UILayoutConstants::StartPanelName);
    ClassExtent::openUI(this, kPlainPath, UILayoutConstants::MainUIName);
    UserMgr::Instance().UserEntity = {"1", "Bearer old", "p@example.test", 1, 0};
    Answer("/api/pb/a", A::Reply(200, R"({"code":10008})"));
    Answer("/api/pb/b", A::Reply(500, R"({"code":10008})"));
    Get("/api/pb/a", "Bearer old");
    Get("/api/pb/b", "Bearer old");
    RunFrames(3);
    EXPECT_EQ(login->guestLogins, 1);
    EXPECT_EQ(opens.Count(UILayoutConstants::QuitLoginName), 1);

    UserMgr::Instance().UserEntity.Token = "Bearer guest";  // the guest login came back
    Get("/api/pb/a", "Bearer guest");
    RunFrames(2);
    EXPECT_EQ(login->guestLogins, 2) << "a new session expires on its own";
}

TEST_F(Requests, AnExpiryOfAReplacedTokenLeavesTheNewSessionAlone) {
    ClassExtent::openUI(this, kPlainPath, UILayoutConstants::MainUIName);
    UserMgr::Instance().UserEntity = {"1", "Bearer old", "p@example.test", 1, 0};
    Answer("/api/pb/quick", A::Reply(200, R"({"code":10008})"));
    // The delay is counted in frames. The quick answer is handled within the first 3 frames, and
    // this one falls into the 15 that run after the token was replaced, so an expiry from the old
    // session meets the new one.
    Answer("/api/pb/late", A::Reply(200, R"({"code":10008})").After(10));
    Get("/api/pb/quick", "Bearer old");
    Get("/api/pb/late", "Bearer old");
    RunFrames(3);
    ASSERT_EQ(login->guestLogins, 1);
    UserMgr::Instance().UserEntity.Token = "Bearer guest";  // the guest login came back before the late answer
    RunFrames(15);
    EXPECT_EQ(login->guestLogins, 1);
    EXPECT_EQ(UserMgr::Instance().Token(), "Bearer guest");
}

// The path has to stay in the log so that requests can be followed, but the query may identify a
// user and must not appear anywhere in it.
TEST_F(Requests, TheLogCarriesRequestPathsWithoutTheirQuery) {
    Answer("/api/pb/exists", A::Reply(200, "not json"));
    Get("/api/pb/exists?identify=13800000000");
    RunFrames(3);
    EXPECT_TRUE(log.Contains("/api/pb/exists")) << log.All();
    EXPECT_EQ(log.All().find("13800000000"), std::string::npos) << log.All();
}

// A panel that asks for data and may be gone before the answer.
class AskingPanel : public Component {
public:
    // Points to a counter outside the panel, so the test can still read it after the panel is
    // destroyed.
    int* answers = nullptr;
    void Ask() {
        // The lambda uses this, which dangles once the panel is gone. BindToLife ties the call to
        // the panel's liveness, so a late answer is dropped and never touches the dead object.
        NetWorkMgr::Instance().SendDataByGet("/api/pb/slow", BindToLife(Liveness(), [this](const std::string&) { ++*answers; }),
                                             "", "").Forget();
    }
};

// The answer is due after 5 frames and the node is destroyed after 2, so the 10 frames that follow
// cover the moment when the callback would have run.
TEST_F(Requests, OwnerDestroyedBeforeTheAnswerIsNotCalledBack) {
    Answer("/api/pb/slow", A::Reply(200, R"({"code":200})").After(5));
    int answers = 0;
    Node* node = rt().Scene().CreateChild("asking");
    auto* panel = node->AddComponent<AskingPanel>();
    panel->answers = &answers;
    panel->Ask();
    RunFrames(2);
    Node::Destroy(node);
    RunFrames(10);
    EXPECT_EQ(answers, 0);
}

// The slow answer comes at 3000 / 60 = 50 s, past the 45 s limit of a GET but inside the 60 s
// stall limit, so it must get through. At 51 s the silent request is still open and no tip has
// shown; 10 s later, at 61 s, it has been cut.
TEST_F(Requests, PostIsCutOnlyWhenItStalls) {
    Answer("/api/pb/stalled", A::NoAnswer(), HttpMethod::Post);
    Answer("/api/pb/slow", A::Reply(200, "{}").After(3000), HttpMethod::Post);  // 50 s of frames
    int slowAnswers = 0;
    NetWorkMgr::Instance().SendDataByPost("{}", "/api/pb/slow", [&](const std::string&) { ++slowAnswers; }, "", "").Forget();
    NetWorkMgr::Instance().SendDataByPost("{}", "/api/pb/stalled", nullptr, "", "").Forget();
    // Steps of one sixtieth of a second keep the clock in line with the delay above, which is
    // counted in frames.
    Advance(51.0, 1.0 / 60);
    EXPECT_EQ(slowAnswers, 1) << "a slow answer within the stall limit is never cut";
    EXPECT_EQ(opens.Count(UILayoutConstants::NetWorkTipName), 0);
    Advance(10.0, 1.0 / 60);
    EXPECT_EQ(Error(), "NETWORK_TIMEOUT");
    EXPECT_EQ(opens.Count(UILayoutConstants::NetWorkTipName), 1);
}

}  // namespace
}  // namespace folimo
