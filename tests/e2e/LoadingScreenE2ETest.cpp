/*
 * Takes a guest from login to the home screen against the local server and checks when the loading
 * screen goes away. The login must be over before the start-up data is requested, and the loading
 * screen is opened between the two. Events on the bus mark the stages, and frames run until each
 * has been sent.
 */
#include <gtest/gtest.h>


#include "DevServerProcess.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "home/main/MainUI.h"
#include "net/LoginTestApp.h"
#include "net/login/LoginAccountLogic.h"
#include "net/startup/RequestUtil.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// A guest's start-up against the local server, as the opening page's skip starts it.
class LoadingScreenE2E : public LoginScene {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.Log();
        rt().mutableSettings().Set("url_host", server.Url(""));
    }

    // Frames at real pace until the event went out or 10 s passed.
    bool RunUntilSent(std::string_view event, int count = 1) {
        return RunFramesUntil([&] { return bus().Count(event) >= count; });
    }
    static bool Open(std::string_view panel) { return UIManager::Instance()->CheckOpen(panel); }

    devserver::DevServerProcess server;
};

TEST_F(LoadingScreenE2E, TheGuestStartUpClosesTheLoadingScreenOnceTheHomeScreenIsReady) {
    LogicMgr::Instance().GetLogicObjectByType<LoginAccountLogic>()->LoginCollect();
    ASSERT_TRUE(RunUntilSent(BrenvikEventName::LoginOver)) << log.All();
    ClassExtent::openUI(nullptr, UILayoutConstants::WaitLoadPanelUIPath, UILayoutConstants::WaitLoadPanelUIName);
    RequestUtil::Instance().RequestData();

    ASSERT_TRUE(RunUntilSent(BrenvikEventName::CloseRocket)) << log.All();
    EXPECT_TRUE(Open(UILayoutConstants::MainUIName));
    ASSERT_NE(MainUI::Instance(), nullptr);
    // Looks the instance up anew on each call, so a home screen that is missing or replaced
    // between frames is never reached through an old pointer.
    const auto ready = [] { return MainUI::Instance() && MainUI::Instance()->MainuiIsReady; };
    ASSERT_TRUE(RunFramesUntil(ready)) << log.All();
    EXPECT_TRUE(Open(UILayoutConstants::WaitLoadPanelUIName)) << "the loading screen leaves after its clouds";
    // Being ready does not close the loading screen at once. This passes a little over a second
    // for its closing animation to end.
    Advance(1.1);
    EXPECT_FALSE(Open(UILayoutConstants::WaitLoadPanelUIName));
    EXPECT_TRUE(Open(UILayoutConstants::MainUIName));
    EXPECT_FALSE(MainUI::Instance()->_tabToggles.empty()) << "the sample library's tabs";
}

}  // namespace
