/*
 * Logs in as a guest over the real client, then lets RequestUtil run its start-up loads against
 * the local server. The login must be over before the loads are requested, and both are followed
 * by running frames until the event bus, the readiness keys or the server's log show the result.
 * One test looks at the keys the loads set, the other at the push token report that follows.
 */
#include <gtest/gtest.h>

#include <functional>

#include "DevServerProcess.h"
#include "net/LoginTestApp.h"
#include "net/login/LoginAccountLogic.h"
#include "net/startup/RequestUtil.h"
#include "platform/push/LinuxPushClient.h"

using namespace folimo;

namespace {

// The start-up loads over the real client against the local server's sample library.
class StartUpE2E : public test::LoginScene {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.Log();
        rt().mutableSettings().Set("url_host", server.Url(""));
        rt().mutableSettings().Set("static_host", server.Url(""));
    }
    // The result of the wait is dropped on purpose of the checks after it: a timeout after 15
    // seconds shows up in the next assertion.
    void RunUntil(const std::function<bool()>& done) { RunFramesUntil(done, 15); }

    devserver::DevServerProcess server;
};

TEST_F(StartUpE2E, AfterAGuestLoginTheParentStartUpSetsEveryKeyOfItsLoads) {
    LogicMgr::Instance().GetLogicObjectByType<LoginAccountLogic>()->LoginCollect();
    RunUntil([&] { return bus().Count(BrenvikEventName::LoginOver) > 0; });
    // The wait ends at one event or more; this check also fails when the login reports its end
    // twice.
    ASSERT_EQ(bus().Count(BrenvikEventName::LoginOver), 1) << server.Log();

    const std::vector<std::string_view> kSet = {
        RequestUtil::KMainUIAllDataOk, RequestUtil::KAdsDataListOk,      RequestUtil::KAtlasListOk,
        RequestUtil::KRankHotOk,       RequestUtil::KRankGoodOk,         RequestUtil::KRankNewOk,
        RequestUtil::KAppKeyOk,        RequestUtil::KRewardConfigDataOk, RequestUtil::KReadBookCodesOk,
        RequestUtil::KUserReadBooksCallOk, RequestUtil::KQuarnBookUrlOk};
    auto& ready = RequestUtil::Instance();
    ready.RequestData();
    RunUntil([&] {
        // Keys and event are polled together, because the loads finish in no order that the test
        // relies on.
        return std::ranges::all_of(kSet, [&](std::string_view key) { return ready.IsDataOk(key); }) &&
               bus().Count(BrenvikEventName::CloseRocket) > 0;
    });
    // Repeated key by key, so that after a timeout the failure names the load that did not finish.
    for (auto key : kSet) EXPECT_TRUE(ready.IsDataOk(key)) << key;
    EXPECT_EQ(bus().Count(BrenvikEventName::CloseRocket), 1);
    // These must still be false here: it shows that the loads above do not mark data as ready that
    // they did not fetch.
    for (std::string_view key : {"KOpsConfigurationOk", "KAmpABOk", "KGuideAudioOk"})
        EXPECT_FALSE(ready.IsDataOk(key)) << key << " is set by other loads";
}

TEST_F(StartUpE2E, AfterAGuestLoginAndTheHomeDataTheInstallsPushTokenReachesTheServer) {
    // Installed before the login, so the service is in place whenever the start-up asks for a
    // token.
    rt().InstallService<PushClient>(std::make_unique<LinuxPushClient>(rt()));
    LogicMgr::Instance().GetLogicObjectByType<LoginAccountLogic>()->LoginCollect();
    RunUntil([&] { return bus().Count(BrenvikEventName::LoginOver) > 0; });
    ASSERT_EQ(bus().Count(BrenvikEventName::LoginOver), 1) << server.Log();
    RequestUtil::Instance().RequestData();
    // The zero wait makes the check return at once. Blocking here would hold up the very frames in
    // which the request is sent.
    RunUntil([&] { return server.Logged("POST /api/pb/report/init 200", std::chrono::milliseconds(0)); });
    EXPECT_TRUE(server.Logged("POST /api/pb/report/init 200")) << server.Log();
    // Asked with the run's data folder, this gives the token to search for; it may reach the
    // server but not the app's log.
    EXPECT_FALSE(log.Contains(LinuxPushClient::LoadOrCreateToken(dataPath())));
}

}  // namespace
