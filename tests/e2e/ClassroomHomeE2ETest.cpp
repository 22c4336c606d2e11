/*
 * Takes one seat login on a local server all the way to the classroom home and out again, once in
 * English and once in Simplified Chinese. The fixture points the app's url_host at its own server
 * and fixes screen size and language before any panel opens. The test then waits in turn for the
 * home, its cards and the loading screen's exit, checks and draws the page, and leaves through the
 * digit gate and the settings. Panels are looked up by name on the UI stack after each step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DevServerProcess.h"
#include "accounts/classroom/StudentLoginLogic.h"
#include "accounts/classroom/StudentMainUI.h"
#include "accounts/classroom/StudentSettingsUI.h"
#include "accounts/lock/LockPanel.h"
#include "accounts/start/StartPanelUI.h"
#include "framework/core/LogicMgr.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "net/LoginTestApp.h"
#include "net/session/UserMgr.h"
#include "net/startup/RequestUtil.h"
#include "platform/RenderTestScene.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// A child on a seat of the local server's class K7Q2M9, over the opening page, at the size of a
// tablet in landscape.
class ClassroomHomeE2E : public LoginScene, public testing::WithParamInterface<LanguageTypeVorn> {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, and the log says why the
        // server did not start.
        ASSERT_TRUE(server.running()) << server.Log();
        rt().mutableSettings().Set("url_host", server.Url(""));
        Screen::SetResolution(1920, 1080);
        LocaliZationMgr::SetLanguage(GetParam());
    }

    static StudentLoginLogic& classroom() { return *LogicMgr::Instance().GetLogicObjectByType<StudentLoginLogic>(); }
    template <class Panel>
    static Panel* Find(std::string_view name) {
        // A panel of another type comes back as null, just like an empty lookup, so a wait on Find
        // ends only with the right type.
        return dynamic_cast<Panel*>(UIManager::Instance()->FindUIByUiStack(name));
    }
    void RunUntil(const std::function<bool()>& done, const char* what, double seconds = 10) {
        // The assertion leaves this helper alone and not the test body, so a lookup after a
        // timed-out wait can still be null.
        ASSERT_TRUE(RunFramesUntil(done, seconds)) << what << " not within " << seconds << " s\n" << log.All();
    }
    static bool Tap(const UIBase* panel, std::string_view path) {
        // A null panel or an unknown path gives false, so the caller's assertion fails instead of
        // the test crashing.
        const Node* node = panel ? panel->node()->Find(path) : nullptr;
        return node && ui::Tap(*node);
    }
    std::string Suffix() const { return GetParam() == LanguageTypeVorn::English ? "en" : "zh"; }

    devserver::DevServerProcess server;
};

TEST_P(ClassroomHomeE2E, ASeatLoginLeadsToTheClassroomHomeWithTheClassesCardsAndLeavingShowsTheRoles) {
    ClassExtent::openUI(nullptr, UILayoutConstants::StartPanelPath, UILayoutConstants::StartPanelName);
    RequestUtil::Instance().SetDataOk(RequestUtil::KOpsConfigurationOk, true);
    RunFrames(1);
    auto* opening = Find<StartPanelUI>(UILayoutConstants::StartPanelName);
    ASSERT_NE(opening, nullptr);

    // The task is not awaited; its outcome shows in the panels and events waited for below.
    classroom().SeatSelect("1234567890123", "K7Q2M9").Forget();
    RunUntil([] { return Find<StudentMainUI>(UILayoutConstants::StudentAccountMainUIName) != nullptr; },
             "the classroom home", 20);
    // The wait wants exactly one event, so a second one arriving before the check would hold it
    // false until the time-out.
    RunUntil([this] { return bus().Count(BrenvikEventName::CloseRocket) == 1; }, "the cards");
    RunUntil([] { return !UIManager::Instance()->CheckOpen(UILayoutConstants::WaitLoadPanelUIName); },
             "the loading screen's exit");
    auto* home = Find<StudentMainUI>(UILayoutConstants::StudentAccountMainUIName);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->StudentName->text(), "Li Ming");
    EXPECT_EQ(home->assignmentRect->content->node()->childCount(), 2u) << "the class's two sections";
    EXPECT_FALSE(home->NoneObj->activeSelf());
    // The condition is never true, so this simply runs frames for the full two seconds before the
    // page is drawn.
    RunFramesUntil([] { return false; }, 2);  // the covers
    // The language suffix keeps the second run from overwriting the first run's picture.
    KeepSnapshot(DrawScreen(), "classroom-home-server-" + Suffix());

    // Leaving is behind the gate, on the account tab of the classroom settings.
    ASSERT_TRUE(Tap(home, "Header/Avatar"));
    auto* gate = Find<LockPanel>(UILayoutConstants::LockUIName);
    ASSERT_NE(gate, nullptr);
    RunFrames(1);
    // The gate is solved from its own answer, digit by digit: 42 would tap Num4 and then Num2.
    for (char digit : std::to_string(gate->answer)) ASSERT_TRUE(Tap(gate, std::string("Dialog/NumBtnPar/Num") + digit));
    RunUntil([] { return Find<StudentSettingsUI>(UILayoutConstants::StudentSettingsPanelUIName) != nullptr; },
             "the classroom settings");
    auto* settings = Find<StudentSettingsUI>(UILayoutConstants::StudentSettingsPanelUIName);
    RunFrames(2);
    ASSERT_TRUE(Tap(settings, "Panel/Contents/AccountContent/LogoutButton"));
    RunFrames(3);
    EXPECT_FALSE(UIManager::Instance()->CheckOpen(UILayoutConstants::StudentSettingsPanelUIName));
    EXPECT_FALSE(UIManager::Instance()->CheckOpen(UILayoutConstants::StudentAccountMainUIName));
    EXPECT_EQ(UserMgr::Instance().UserLoginType, LoginType::none);
    // The pointer taken before the login is read again here, so the opening page has to live on
    // beneath the classroom panels.
    EXPECT_TRUE(opening->StudentLoginBtn->node()->activeSelf()) << "the role choice";
    EXPECT_TRUE(opening->ParentLoginBtn->node()->activeSelf());
}

// Each value gets a new fixture, and with it a server of its own.
INSTANTIATE_TEST_SUITE_P(BothLanguages, ClassroomHomeE2E,
                         testing::Values(LanguageTypeVorn::English, LanguageTypeVorn::ChineseSimplified));

}  // namespace
