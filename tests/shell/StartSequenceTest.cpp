/*
 * Follows the app from its first frame to its quit, with scripted HTTP answers and a wall clock
 * set by hand. The first fixture turns the start sequence on, routes the answers and builds the
 * scene; running frames then lets the sequence set up the app, open the first page, await the
 * patch step and send the update and ops requests. The order and timing are read from the client's
 * list of requests. The second fixture builds the scene, moves the clock and quits, then reads the
 * recorded analytics for the run time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "net/startup/RequestUtil.h"
#include "platform/http/ScriptedHttpClient.h"
#include "platform/json/Json.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Runtime.h"
#include "shell/AppScene.h"
#include "shell/hotfix/HotfixLoader.h"
#include "support/RecordedAnalytics.h"
#include "support/TestApp.h"

using namespace folimo;
using namespace folimo::test;

namespace {

using A = ScriptedHttpClient::Answer;

constexpr std::string_view kPatchInfo = "http://127.0.0.1:8780/api/pb/sys/hot-patching/download";
constexpr std::string_view kUpdate = "http://127.0.0.1:8780/api/pb/versionpgrade/find/android";
constexpr std::string_view kOps = "http://127.0.0.1:8780/api/pb/sys/begin";
constexpr int kFps = 60;

class MusicEvents {
public:
    std::vector<bool> seen;
    // The event carries its parameters by base pointer, and any that are not of the bool kind are
    // passed over.
    void OnMusic(const EventParamsPtr& p) {
        if (auto* b = dynamic_cast<const CommonBoolDataEventParams*>(p.get())) seen.push_back(b->boolData);
    }
};

// A patch step that fails outright, installed before the sequence first asks for the loader.
class ThrowingHotfix : public HotfixLoader {
public:
    Task<> DownLoad() override {
        throw std::runtime_error("patch step broke");
        // Never reached, but its presence makes the function a coroutine, so the throw happens
        // inside the coroutine body and not in a plain call.
        co_return;
    }
};

// The app's scene as the runner builds it, with the start sequence on and requests scripted.
class StartSequence : public TestApp {
protected:
    StartSequence() {
        // Both the setting and the scripted client have to be in place before Build, so that the
        // sequence finds them when the scene starts. The runtime owns the client; http only points
        // to it.
        rt().mutableSettings().Set("start_sequence", true);
        http = &rt().InstallService<HttpClient>(std::make_unique<ScriptedHttpClient>(rt()));
    }
    ~StartSequence() override {
        // The handle registered in Build points into music, a member of this fixture, so it has to
        // go before the member is destroyed.
        BrenvikEventManager::Instance().UnRegisterEventMessage(BrenvikEventName::MusicSetting,
                                                               BrenvikEventHandle::Of<&MusicEvents::OnMusic>(&music));
    }
    // The answers come after the given frames: no patch, no update offered, an ops configuration.
    void Build(int patchFrames = 0, int updateFrames = 0) {
        http->Route(HttpMethod::Get, std::string(kPatchInfo), A::Reply(200, R"({"code":200})").After(patchFrames));
        http->Route(HttpMethod::Get, std::string(kUpdate), A::Reply(200, R"({"code":200,"data":null})").After(updateFrames));
        http->Route(HttpMethod::Get, std::string(kOps), A::Reply(200, R"({"code":200,"data":{"parentLockConfig":2}})"));
        AppScene::Build(rt());
        BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::MusicSetting,
                                                             BrenvikEventHandle::Of<&MusicEvents::OnMusic>(&music));
    }
    // The request paths in the order they were sent.
    std::vector<std::string> Sent() const {
        std::vector<std::string> urls;
        // The query is cut off so that paths compare equal whatever parameters they carry. For a
        // URL without one, find gives npos and substr keeps the whole string.
        for (const auto& r : http->requests()) urls.push_back(r.url.substr(0, r.url.find('?')));
        return urls;
    }
    static bool OpeningPageShows() {
        return ClassExtent::getPanel<UIBase>(nullptr, UILayoutConstants::StartPanelName) != nullptr;
    }
    static bool OpsReady() { return RequestUtil::Instance().IsDataOk(RequestUtil::KOpsConfigurationOk); }

    ScriptedHttpClient* http = nullptr;
    MusicEvents music;
};

TEST_F(StartSequence, TheFirstFrameSetsUpTheAppAndOpensThePageBeforeAnyRequest) {
    Build();
    // The sequence runs inside the first frame's start step: the page is there once it ends.
    RunFrames(1);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_EQ(Application::sleepTimeout(), Application::kNeverSleep);
    EXPECT_FALSE(Application::multiTouchEnabled());
    // The fallback of -1 tells a key that was never written from a stored 0, so the test passes
    // only if the first start has saved the music as on.
    EXPECT_EQ(PlayerPrefs::GetInt("MusicActiveKey", -1), 1);
    EXPECT_EQ(music.seen, std::vector<bool>{true});
    EXPECT_EQ(LocaliZationMgr::CurrentLanguage(), LanguageTypeVorn::English);
    EXPECT_TRUE(OpeningPageShows());
    ASSERT_FALSE(http->requests().empty());
    EXPECT_EQ(Sent().front(), kPatchInfo) << "the patch information is the first request";
}

TEST_F(StartSequence, AStoredChineseLoadsTheChineseTable) {
    // Stored before the scene runs, because the sequence picks the language during its first
    // frame. Without a stored value the test above gets English.
    PlayerPrefs::SetString("Language", "zh-Hans");
    Build();
    RunFrames(1);
    EXPECT_EQ(LocaliZationMgr::CurrentLanguage(), LanguageTypeVorn::ChineseSimplified);
}

TEST_F(StartSequence, ThePatchIsAwaitedThenUpdateAndOpsLeaveTogether) {
    // At 60 frames a second the patch answer is due after 300 frames, and 4.9 seconds are about
    // 294, so the next check falls just before it arrives.
    Build(5 * kFps);
    Advance(4.9);
    EXPECT_EQ(Sent(), std::vector<std::string>{std::string(kPatchInfo)}) << "nothing else while the patch is asked for";
    EXPECT_TRUE(OpeningPageShows());

    const std::size_t before = http->requests().size();
    // Frames run one at a time and stop at the first one that adds a request, or after 60 if none
    // does. Finding both new requests in the list at that point is what proves that they left in
    // the same frame.
    for (int frame = 0; frame < kFps && http->requests().size() == before; ++frame) RunFrames(1);
    EXPECT_EQ(Sent(), (std::vector<std::string>{std::string(kPatchInfo), std::string(kUpdate), std::string(kOps)}))
        << "the update and ops requests leave in the same frame, in that order";
}

TEST_F(StartSequence, AHeldUpdateAnswerDoesNotHoldBackTheOps) {
    // The patch answer comes at once and the update answer after 600 frames. One second later the
    // ops data must be there while exactly one answer is outstanding, so the sequence does not
    // await the two in turn.
    Build(0, 10 * kFps);
    Advance(1);
    EXPECT_TRUE(OpsReady());
    EXPECT_EQ(http->pendingCount(), 1u) << "the update answer is still on its way";
}

TEST_F(StartSequence, AThrowingPatchStepEndsTheSequenceAndTheFramesGoOn) {
    // Creating the object is all it takes to put it in place of the usual loader, so it comes
    // before Build and stays alive until the test ends.
    ThrowingHotfix loader;
    Build();
    Advance(1);
    EXPECT_TRUE(log.Contains("patch step broke"));
    EXPECT_TRUE(http->requests().empty()) << "neither the update nor the ops request";
    EXPECT_TRUE(OpeningPageShows());
    // The exception must end the sequence alone: the page stays open and the frame counter still
    // rises by one for each frame.
    const auto frames = Time::frameCount();
    RunFrames(3);
    EXPECT_EQ(Time::frameCount(), frames + 3);
}

// The quit report: whole seconds of the wall clock from creation to quit.
class QuitReport : public TestApp {
protected:
    static std::vector<std::string> Closes() {
        std::vector<std::string> out;
        // Properties are compared as compact JSON text, so an extra or missing property fails the
        // test as well as a wrong number.
        for (const auto& e : RecordedAnalytics().events)
            if (e.name == "App Close") out.push_back(json::DumpCompact(e.properties));
        return out;
    }
};

TEST_F(QuitReport, ReportsTheWholeSecondsRun) {
    using namespace std::chrono;
    const auto at = [](int h, int m, int s, int ms) {
        return WallClock::TimePoint(days(20454)) + hours(h) + minutes(m) + seconds(s) + milliseconds(ms);
    };
    struct Case {
        const char* name;
        WallClock::TimePoint quitAt;
        const char* report;
    };
    // Part seconds are dropped, not rounded: 59.9 gives 59. With the clock set back from 10:00:00
    // to 9:00:00.5 the difference is -3599.5 seconds, and the report is its size without the sign,
    // 3599.
    const Case kCases[] = {
        {"59.9 s", at(10, 0, 59, 900), R"({"Time_APP":59})"},
        {"clock set back", at(9, 0, 0, 500), R"({"Time_APP":3599})"},
        {"quit at once", at(10, 0, 0, 0), R"({"Time_APP":0})"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh app, as a quit is reported once per run and the list must end up
        // with exactly one entry.
        Restart();
        // The clock is set before Build because the scene's creation is the start of the measured
        // time.
        wallClock().Set(at(10, 0, 0, 0));
        AppScene::Build(rt());
        wallClock().Set(c.quitAt);
        rt().Quit();
        EXPECT_EQ(Closes(), std::vector<std::string>{c.report});
    }
}

TEST_F(QuitReport, AQuitInTheFirstFrameReportsNoTime) {
    AppScene::Build(rt());
    RunFrames(1);
    rt().Quit();
    rt().Quit();
    EXPECT_EQ(Closes(), std::vector<std::string>{R"({"Time_APP":0})"}) << "once, however often quit is asked";
}

}  // namespace
