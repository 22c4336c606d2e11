#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "DevServerProcess.h"
#include "net/LoginTestApp.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "platform/host/HostService.h"
#include "platform/host/sim/SimulatedHost.h"
#include "platform/json/Json.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Screen.h"
#include "platform/webview/GtkWebViews.h"
#include "platform/webview/WebViewService.h"
#include "shell/AppScene.h"
#include "support/HomeStandInAssets.h"
#include "support/TestApp.h"

namespace folimo::test {

// The JSON bodies the server received on path, read back from it; runUntil runs frames until
// its condition holds or gives up.
inline json::Json ReceivedOn(const std::string& path, const std::function<bool(const std::function<bool()>&)>& runUntil) {
    std::optional<std::string> text;
    const NetWorkMgr::Callback keep = [&text](const std::string& answer) { text = answer; };
    NetWorkMgr::Instance().SendDataByGet("/test/received?path=" + path, keep, "", "").Forget();
    EXPECT_TRUE(runUntil([&text] { return text.has_value(); })) << "the server did not answer";
    return json::ParseJson(text.value_or("")).value_or(json::Json::array());
}

// Books read against the local server by a signed-in parent, with the end-of-book page as a stand-in.
class LocalServerReading : public StandInAssets, public LoginScene {
protected:
    LocalServerReading() : StandInAssets({}), LoginScene(StandInAssets::root()) {}

    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.Log();
        rt().mutableSettings().Set("url_host", server.Url(""));
        UserMgr::Instance().UserEntity = {"9", "Bearer devserver-unknown-token", "parent@example.test", 1, 0};
        UserMgr::Instance().UserLoginType = LoginType::parent;
    }

    json::Json Received(const std::string& path) {
        return ReceivedOn(path, [this](const std::function<bool()>& done) { return RunFramesUntil(done); });
    }

    devserver::DevServerProcess server;
};

// The app's scene over the simulated host, on the given platform.
class SimulatedHostScene : public TestApp {
protected:
    SimulatedHostScene(std::filesystem::path assets, RuntimePlatform platform) : TestApp(std::move(assets)) {
        rt().platform = platform;
        Screen::SetResolution(640, 360);  // a phone's shape, small enough to draw quickly
        rt().InstallService<HostService>(std::make_unique<SimulatedHost>(rt()));
        AppScene::Build(rt());
    }
    ~SimulatedHostScene() override { Shutdown(); }
};

// The desktop runner's real pages (WebKitGTK) for the web views of this Runtime. They need an X
// server: the test command runs the tests under one and says so (FOLIMO_REQUIRE_X), and then its
// absence fails the test; elsewhere it is skipped. The caller returns when it was either.
inline void InstallRealPages(Runtime& rt) {
    const char* display = std::getenv("DISPLAY");
    auto pages = display && *display ? GtkWebViews::Open(nullptr) : nullptr;
    if (!pages) {
        const char* required = std::getenv("FOLIMO_REQUIRE_X");
        if (required && *required) FAIL() << "no X server for WebKitGTK, though the test command started one";
        GTEST_SKIP() << "no X server (DISPLAY unset or unusable): WebKitGTK cannot open a page";
    }
    rt.InstallService<WebViewService>(std::move(pages));
}

}  // namespace folimo::test
