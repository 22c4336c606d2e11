#include <gtest/gtest.h>


#include "DevServerProcess.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "home/main/MainUI.h"
#include "net/LoginTestApp.h"
#include "net/login/LoginAccountLogic.h"
#include "net/startup/RequestUtil.h"
#include "support/HomeStandInAssets.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// A guest's start-up against the local server, as the opening page's skip starts it.
class LoadingScreenE2E : public HomeStandInAssets, public LoginScene {
protected:
    LoadingScreenE2E() : LoginScene(root()) {}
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
    Advance(3);
    EXPECT_TRUE(Open(UILayoutConstants::WaitLoadPanelUIName)) << "the home screen is not ready yet";
    ASSERT_NE(MainUI::Instance(), nullptr);
    MainUI::Instance()->MainuiIsReady = true;
    Advance(1.1);
    EXPECT_FALSE(Open(UILayoutConstants::WaitLoadPanelUIName));
    EXPECT_TRUE(Open(UILayoutConstants::MainUIName));
}

}  // namespace
