/*
 * Checks what the analytics component sends, to which client and when. The start tests build the
 * scene and look at the client set-up, the first events and the stored first-use keys. The event
 * tests call one operation at a time and compare the recorded names and properties for analytics
 * and attribution. The last two groups follow the experiment: how a variant answer picks a
 * promotion page, and how an asynchronous start calls the host bridge, timed by the frame clock.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/RecordedAnalytics.h"
#include "framework/tools/CommonSystemTool.h"
#include "framework/records/PictureBooks.h"
#include "net/session/UserMgr.h"
#include "net/startup/RequestUtil.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Time.h"
#include "reading/bridge/AndroidResponse.h"
#include "reading/controller/BrenvikBook.h"
#include "shell/AppScene.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "shell/analytics/AmplitudeUtil.h"
#include "support/AppSceneApp.h"
#include "support/HostBridgeDouble.h"
#include "support/TestApp.h"

using namespace folimo;
using test::RecordedAnalytics;
using test::RecordedAttribution;

namespace {

// Names in the order they were recorded, so comparing the whole vector also catches extra or
// swapped events.
std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const auto& e : RecordedAnalytics().events) names.push_back(e.name);
    return names;
}

class AmplitudeStart : public test::TestApp {};

TEST_F(AmplitudeStart, EachRunStartsTheClientsAndKeepsTheFirstOpenMarker) {
    struct Run {
        const char* marker;
        bool logDebug;
    };
    // The marker is "true" in the first run and "false" in the later ones, so the stored
    // preferences must outlast Restart(). The log switch changes after the first run to show that
    // both of its values reach the client.
    const Run runs[] = {{"true", false}, {"false", true}, {"false", true}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        if (i > 0) Restart();
        // Set before the build, because the clients are started while the scene is being built:
        // the checks below pass without a single frame being run.
        rt().mutableSettings().Set("log_debug", runs[i].logDebug);
        AppScene::Build(rt());

        const auto& client = RecordedAnalytics();
        EXPECT_EQ(client.serverUrl(), rt().settings().GetString("analytics_server_url"));
        EXPECT_EQ(client.apiKey(), rt().settings().GetString("analytics_api_key"));
        EXPECT_TRUE(client.initialized());
        EXPECT_TRUE(client.trackingSessionEvents());
        EXPECT_TRUE(client.coppaControl());
        EXPECT_EQ(client.logging(), runs[i].logDebug) << "console lines follow the log switch";
        // App Open comes last, so back() in the next check is that event.
        EXPECT_EQ(EventNames(), (std::vector<std::string>{"session_start", "App Open"}));
        EXPECT_TRUE(client.events.back().properties.empty());
        ASSERT_EQ(RecordedAttribution().events.size(), 1u);
        EXPECT_EQ(RecordedAttribution().events[0].name, "App Open");
        EXPECT_TRUE(RecordedAttribution().events[0].values.empty());

        EXPECT_EQ(PlayerPrefs::GetString("FirstOpenApp"), runs[i].marker);
        // The same text is expected in all three runs.
        EXPECT_EQ(PlayerPrefs::GetString("FirstUseTime"), "2026-01-01 00:00:00");
        ASSERT_NE(AmplitudeUtil::Instance(), nullptr);
        EXPECT_TRUE(AmplitudeUtil::Instance()->isInit);
        EXPECT_EQ(AmplitudeUtil::Instance()->GetABTestApiKey(), rt().settings().GetString("experiment_client_key"));
    }
}

class AmplitudeEvents : public test::AppSceneApp {
protected:
    // Valid while the component exists; a test that destroys it must not call this afterwards.
    AmplitudeUtil& util() { return *AmplitudeUtil::Instance(); }
};

// ReadAgain derives the origin from bookType: in the cases below 0 gives "Third-party" and 1 gives
// "Original".
PictureBooks Book(int bookType) {
    PictureBooks book;
    book.bookName = "N";
    book.bookType = bookType;
    return book;
}

TEST_F(AmplitudeEvents, EachOperationLogsItsEventWithPropertiesInOrderAndItsAttribution) {
    struct Case {
        const char* label;
        std::function<void(AmplitudeUtil&)> call;
        std::optional<std::string> event;  // none: nothing is logged
        std::string properties;
        // None when the attribution client must receive nothing, in which case values is not
        // looked at.
        std::optional<std::string> attribution;
        std::string values;
    };
    const Case cases[] = {
        {"cover with empty page and name", [](AmplitudeUtil& u) { u.OpenBookCover("", "", "B1", "p", "Original"); },
         "Open Book Cover", R"({"Source":"","Book Name":"","Purpose":"p","Origin":"Original"})", "Open Book Cover",
         R"({"Book ID":"B1","Source":""})"},
        {"empty tab", [](AmplitudeUtil& u) { u.OpenTab("", ""); }, "Open Tab", R"({"Source":"","Tab ID":""})",
         std::nullopt, ""},
        {"home paging", [](AmplitudeUtil& u) { u.MainOpenTab("Hot"); }, "Open Tab", R"({"Tab Name":"Hot"})",
         std::nullopt, ""},
        {"read again, Mirel book", [](AmplitudeUtil& u) { u.ReadAgain(Book(0)); }, "Read Again",
         R"({"Book Name":"N","Origin":"Third-party"})", std::nullopt, ""},
        {"read again, own-made book", [](AmplitudeUtil& u) { u.ReadAgain(Book(1)); }, "Read Again",
         R"({"Book Name":"N","Origin":"Original"})", std::nullopt, ""},
        {"free class offer, guest", [](AmplitudeUtil& u) { u.LiuziSend(); },
         "Click get now button in 1V1 reward popup", R"({"User type":"Visitors"})", std::nullopt, ""},
        {"free class offer, registered parent",
         [](AmplitudeUtil& u) {
             // This login stays in place for the cases that follow, so the guest case has to stand
             // before this one in the table.
             UserMgr::Instance().UserLoginType = LoginType::parent;
             UserMgr::Instance().UserEntity.status = 1;
             u.LiuziSend();
         },
         "Click get now button in 1V1 reward popup", R"({"User type":"Registers"})", std::nullopt, ""},
        {"quit confirmed", [](AmplitudeUtil& u) { u.QuitConfirmed("n", "65", "B1"); }, "Quit Confirmed",
         R"({"Book Name":"n","Time_Reading":"65"})", "Quit Confirmed", R"({"Book ID":"B1","Time_Reading":"65"})"},
        {"complete reading", [](AmplitudeUtil& u) { u.CompleteReading("n", "90", "B2", "Original"); },
         "Complete Reading", R"({"Book Name":"n","Time_Reading":"90","Origin":"Original"})", "Complete Reading",
         R"({"Book ID":"B2","Time_Reading":"90"})"},
        {"download failed", [](AmplitudeUtil& u) { u.DownloadFailed("n", "B3", "Third-party"); }, "Download failed",
         R"({"Book Name":"n","Origin":"Third-party"})", "Download failed", R"({"Book ID":"B3"})"},
        {"sticker tab count", [](AmplitudeUtil& u) { u.AtlasClickTab("t", 3); }, "Click pokedex type button",
         R"({"Type Name":"t","Number":"3"})", std::nullopt, ""},
        {"automatic entry", [](AmplitudeUtil& u) { u.EnterHome(AmplitudeEventName::ByAutoEnter); }, "Enter Homepage",
         R"({"Source":"By antomatically entering"})", std::nullopt, ""},
        {"like with the given name", [](AmplitudeUtil& u) { u.LikeBookRecord(AmplitudeEventName::AddToFavorites, "pg"); },
         "Click Add to My Favorites", R"({"Source":"pg"})", std::nullopt, ""},
        {"unpacking is silent", [](AmplitudeUtil& u) { u.StartUnZip("n"); }, std::nullopt, "", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        // Building the scene has already recorded events in both lists, and every case leaves its
        // own behind. Without clearing, the size checks of exactly one would fail.
        RecordedAnalytics().events.clear();
        RecordedAttribution().events.clear();
        c.call(util());
        if (c.event) {
            // Stops the test before the index below could reach into an empty list.
            ASSERT_EQ(RecordedAnalytics().events.size(), 1u) << c.label;
            EXPECT_EQ(RecordedAnalytics().events[0].name, *c.event) << c.label;
            // Comparing the dumped text covers the order and the type of the properties as well as
            // their values. The sticker count, for example, goes in as the number 3 and has to
            // come out as the string "3".
            EXPECT_EQ(json::DumpCompact(RecordedAnalytics().events[0].properties), c.properties) << c.label;
        } else {
            EXPECT_TRUE(RecordedAnalytics().events.empty()) << c.label;
        }
        if (c.attribution) {
            ASSERT_EQ(RecordedAttribution().events.size(), 1u) << c.label;
            EXPECT_EQ(RecordedAttribution().events[0].name, *c.attribution) << c.label;
            // One call can feed the two clients different keys. Quitting sends the book name "n"
            // to analytics but the book ID "B1" to attribution, and the reading time "65" to both.
            EXPECT_EQ(test::ValuesText(RecordedAttribution().events[0].values), c.values) << c.label;
        } else {
            EXPECT_TRUE(RecordedAttribution().events.empty()) << c.label;
        }
    }
}

TEST_F(AmplitudeEvents, TheNameTableKeepsItsOddValues) {
    // The texts are compared letter by letter, because these constants are sent as event and
    // property names and a changed letter would start a new name in the collected data.
    EXPECT_EQ(AmplitudeEventName::PlayRecord, "Click replay butto");
    EXPECT_EQ(AmplitudeEventName::UserAge, "Range");
    // Both constants hold one text, so events sent under either cannot be told apart by name.
    EXPECT_EQ(AmplitudeEventName::GuideSignReward, AmplitudeEventName::CollectDailyRewards);
    EXPECT_EQ(AmplitudeEventName::UserGender, AmplitudeEventName::Type);
}

TEST_F(AmplitudeEvents, CustomEventsKeepTheCallersPropertiesAndTheUser) {
    // The user has to be set before the event is sent for the event to carry it.
    util().SetUserId("42");
    json::Json props = json::Json::object();
    // A number and a string, added in an order that is not alphabetical. The dump must show 12
    // without quotes and Time_APP still ahead of A, so the properties are neither converted nor
    // sorted.
    props["Time_APP"] = 12;
    props["A"] = "x";
    util().CustomAmplitudeEvent(AmplitudeEventName::AppClose, props);
    const auto& last = RecordedAnalytics().events.back();
    EXPECT_EQ(last.name, "App Close");
    EXPECT_EQ(json::DumpCompact(last.properties), R"({"Time_APP":12,"A":"x"})");
    EXPECT_EQ(last.userId, "42");
}

class AmplitudeVariant : public test::TestApp {};

TEST_F(AmplitudeVariant, OnlyH52ChoosesTheSecondPromotionPage) {
    // Set before the build, since both page addresses are put together there. The space and the
    // slash need percent-encoding in a query value.
    rt().mutableSettings().Set("promotion_channel", "a b/c");
    AppScene::Build(rt());
    AmplitudeUtil& util = *AmplitudeUtil::Instance();
    const std::string host = rt().settings().GetString("promotion_page_host");
    EXPECT_EQ(util.abTestURl_1, host + "/core-h5/frontH5?workId=10&channel=" + CommonSystemTool::UrlEncode("a b/c"));
    // The two addresses differ in workId alone, 10 for the first page and 8 for the second.
    EXPECT_EQ(util.abTestURl_2, host + "/core-h5/frontH5?workId=8&channel=" + CommonSystemTool::UrlEncode("a b/c"));
    EXPECT_EQ(util.abTestURl_1.find(' '), std::string::npos) << "the channel is percent-encoded";

    EXPECT_EQ(util.GetABTestUrl(), util.abTestURl_1) << "no variant yet";
    // "h52" comes first, so the values after it also show that the choice goes back to the first
    // page and does not stick. "H52" shows that the match is case-sensitive, and the empty answer
    // counts as no match.
    for (const char* value : {"h52", "h51", "", "x", "H52"}) {
        // The host's answer arrives through the book controller.
        BrenvikBook::Instance()->SDKCallExperimentVariant(value);
        EXPECT_EQ(util.GetABTestValue(), value);
        EXPECT_EQ(util.GetABTestUrl(), std::string(value) == "h52" ? util.abTestURl_2 : util.abTestURl_1) << value;
    }
    EXPECT_TRUE(RequestUtil::Instance().IsDataOk("KAmpABOk"));
}

// Records the host calls and the frame time of each.
class RecordingBridge : public test::HostBridgeDouble {
public:
    // The size of a vector tells how often a call came, its entries tell when. Unscaled time is
    // noted, so a changed time scale would not distort the measured gap.
    std::vector<double> ampAb, variant;
    void AmpAb() override { ampAb.push_back(Time::unscaledTime()); }
    void GetExperimentVariant() override { variant.push_back(Time::unscaledTime()); }
};

class AmplitudeExperiment : public test::AppSceneApp {
protected:
    AmplitudeExperiment() { BrenvikBook::Instance()->SetSdkLogicImplement(&bridge); }
    ~AmplitudeExperiment() override {
        // The controller can be gone by the time the fixture ends, so it is looked up again and
        // tested before the pointer to bridge is taken back.
        if (BrenvikBook* book = BrenvikBook::Instance()) book->SetSdkLogicImplement(nullptr);
    }
    AmplitudeUtil& util() { return *AmplitudeUtil::Instance(); }
    RecordingBridge bridge;
};

TEST_F(AmplitudeExperiment, WaitsForStartUpThenStartsTheClientAndAsksForTheVariantFourSecondsLater) {
    // InitAmpAB waits for this flag. With it cleared, the five frames below, 0.5 s in all, must
    // pass without a bridge call.
    util().isInit = false;
    util().InitAmpAB().Forget();
    RunFrames(5, 0.1);
    EXPECT_TRUE(bridge.ampAb.empty()) << "start-up has not finished";
    util().isInit = true;
    // One frame after the flag is set is enough for the first call, which then starts the
    // four-second wait.
    RunFrames(1, 0.1);
    ASSERT_EQ(bridge.ampAb.size(), 1u);
    Advance(3.9, 0.1);
    EXPECT_TRUE(bridge.variant.empty()) << "3.9 s after the start";
    // This frame takes the wait from 3.9 s to 4.0 s, so the request has to come here and no
    // earlier.
    RunFrames(1, 0.1);
    ASSERT_EQ(bridge.variant.size(), 1u);
    // Frame times are sums of 0.1, which a double cannot hold exactly, hence the small tolerance.
    EXPECT_NEAR(bridge.variant[0] - bridge.ampAb[0], 4.0, 1e-9);
}

TEST_F(AmplitudeExperiment, EveryCallRunsBothStepsAgain) {
    util().InitAmpAB().Forget();
    RunFrames(1, 0.1);
    // The second start comes one frame after the first, while the first is still in its wait. Five
    // more seconds are enough for both waits to end, and neither start replaces the other, so both
    // calls are counted twice.
    util().InitAmpAB().Forget();
    Advance(5, 0.1);
    EXPECT_EQ(bridge.ampAb.size(), 2u);
    EXPECT_EQ(bridge.variant.size(), 2u);
}

TEST_F(AmplitudeExperiment, AComponentDestroyedMeanwhileCallsNothingMore) {
    struct Case {
        const char* label;
        bool startUpDone;
        std::size_t ampAb;
    };
    // The two cases destroy the component at different points. With start-up unfinished no call
    // has been made yet; with it finished the frame before the destruction makes the first call,
    // and the variant request is still to come.
    for (const Case c : {Case{"before start-up ended", false, 0}, Case{"during the 4 s wait", true, 1}}) {
        // The case before has destroyed the component, so a new run and a new scene are needed.
        Restart();
        AppScene::Build(rt());
        RecordingBridge calls;
        // The scene was just rebuilt, so its controller has to be given the bridge again. A local
        // one starts with empty lists for each case.
        BrenvikBook::Instance()->SetSdkLogicImplement(&calls);
        util().isInit = c.startUpDone;
        util().InitAmpAB().Forget();
        RunFrames(1, 0.1);
        Node::Destroy(util().node());
        // Longer than the four-second wait, so a request that had survived the destruction would
        // show up here.
        Advance(5, 0.1);
        EXPECT_EQ(calls.ampAb.size(), c.ampAb) << c.label;
        EXPECT_TRUE(calls.variant.empty()) << c.label;
        // calls ends with this pass, so the controller must not keep pointing at it.
        BrenvikBook::Instance()->SetSdkLogicImplement(&bridge);
    }
}

TEST_F(AmplitudeExperiment, WithoutAHostBridgeTheCallsAreDroppedAndLogged) {
    BrenvikBook::Instance()->SetSdkLogicImplement(nullptr);
    Node::Destroy(AndroidResponse::Instance());
    util().InitAmpAB().Forget();
    // Runs past both steps, the first call and the variant request due at 4 s, with no bridge set.
    // The test expects a log line and no exception.
    Advance(5, 0.1);
    EXPECT_TRUE(log.Contains("SDK 未初始化！"));
}

}  // namespace
