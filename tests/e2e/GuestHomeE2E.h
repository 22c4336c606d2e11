#pragma once

#include <gtest/gtest.h>

#include "DevServerProcess.h"
#include "GuideLanguageQuestion.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "home/main/MainUI.h"
#include "net/LoginTestApp.h"
#include "net/login/LoginAccountLogic.h"
#include "net/startup/RequestUtil.h"
#include "platform/ui/Screen.h"

namespace folimo::test {

// A guest's start-up against the local server, at the size of a tablet in landscape.
class GuestHomeE2E : public LoginScene {
protected:
    void StartScene(LanguageTypeVorn language) {
        ASSERT_TRUE(server.running()) << server.Log();
        rt().mutableSettings().Set("url_host", server.Url(""));
        Screen::SetResolution(1920, 1080);
        LocaliZationMgr::SetLanguage(language);
    }

    // Signs the guest in and comes through the loading screen, past the guide language question
    // of a first run; null when the home screen is not ready in time.
    MainUI* GuestHome() {
        if (!ArriveHome() || !RunFramesUntil(GuideLanguageAsked, 10)) return nullptr;
        PassGuideLanguage();
        RunFrames(1);
        return MainUI::Instance();
    }
    // The same up to the ready home screen, its pop-ups left to come. After a restart the login
    // is known only to a fresh watch of "LoginOver" (LoginScene::Watch).
    MainUI* ArriveHome() {
        const int loginsBefore = bus().Count(BrenvikEventName::LoginOver);
        LogicMgr::Instance().GetLogicObjectByType<LoginAccountLogic>()->LoginCollect();
        if (!RunFramesUntil([&] { return bus().Count(BrenvikEventName::LoginOver) > loginsBefore; })) return nullptr;
        ClassExtent::openUI(nullptr, UILayoutConstants::WaitLoadPanelUIPath, UILayoutConstants::WaitLoadPanelUIName);
        RequestUtil::Instance().RequestData();
        const auto ready = [] { return MainUI::Instance() && MainUI::Instance()->MainuiIsReady; };
        if (!RunFramesUntil(ready, 20)) return nullptr;
        // The loading screen's exit, the pager's points and the covers.
        RunFramesUntil([] { return false; }, 3);
        return MainUI::Instance();
    }

    devserver::DevServerProcess server;
};

}  // namespace folimo::test
