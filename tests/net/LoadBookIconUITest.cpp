/*
 * Runs the loading screen in the app scene and checks its timeline: the rocket flies in over a
 * cloud, waits, flies off, and the screen closes over the home screen. Open shows the panel, the
 * CloseRocket event starts the closing, and HomeReady sets the flag the closing waits for in a
 * parent or guest session. BusProbe and CountingAtlas record what the screen asks of the rest of
 * the app. HomeReady needs an existing home screen, so these tests call it only after the panel
 * has had one opened.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engagement/atlas/AtlasLogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/UIEventParams.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "home/main/MainUI.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/loading/LoadBookIconUI.h"
#include "net/session/UserMgr.h"
#include "platform/RenderTestScene.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/AppSceneApp.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// Records what the loading screen tells the rest of the app.
class BusProbe {
public:
    // The handles hold this object's address, so the destructor has to take the same two off the
    // bus again.
    BusProbe() {
        auto& bus = BrenvikEventManager::Instance();
        bus.RegisterEventMessage(BrenvikEventName::WaitLoadIconIsOpen, BrenvikEventHandle::Of<&BusProbe::IsOpen>(this));
        bus.RegisterEventMessage(BrenvikEventName::OPEN_UI, BrenvikEventHandle::Of<&BusProbe::Opened>(this));
    }
    ~BusProbe() {
        auto& bus = BrenvikEventManager::Instance();
        bus.UnRegisterEventMessage(BrenvikEventName::WaitLoadIconIsOpen, BrenvikEventHandle::Of<&BusProbe::IsOpen>(this));
        bus.UnRegisterEventMessage(BrenvikEventName::OPEN_UI, BrenvikEventHandle::Of<&BusProbe::Opened>(this));
    }
    void IsOpen(const EventParamsPtr&) { ++isOpenSent; }
    void Opened(const EventParamsPtr& params) {
        // Other screens are opened through the same event, so both the parameter type and the name
        // are checked before the offset is recorded.
        if (auto open = std::dynamic_pointer_cast<OpenUIEventParams>(params); open && open->uiName == UILayoutConstants::MainUIName)
            homeOffsets.push_back(open->SiblingIndex);
    }

    int isOpenSent = 0;
    std::vector<int> homeOffsets;  // the sibling offset of every home screen asked for
};

// Takes the place of the atlas logic and counts the requests for its icons without downloading
// any.
class CountingAtlas : public AtlasLogic {
public:
    void DownLoadAtlasIcon() override { ++downloads; }
    int downloads = 0;
};

class LoadingScreen : public AppSceneApp {
protected:
    LoadingScreen() {
        Screen::SetResolution(1080, 540);
        auto atlas = std::make_unique<CountingAtlas>();
        // LogicMgr takes ownership below; this plain pointer is kept only to read the counter.
        atlas_ = atlas.get();
        // Stored under the base class's name, so code that asks for AtlasLogic gets the counting
        // one.
        LogicMgr::Instance().logicDic["folimo::AtlasLogic"] = std::move(atlas);
        probe_ = std::make_unique<BusProbe>();
    }
    ~LoadingScreen() override { probe_.reset(); }

    static UIManager& manager() { return *UIManager::Instance(); }
    static Ref<LoadBookIconUI> Open() {
        ClassExtent::openUI(nullptr, UILayoutConstants::WaitLoadPanelUIPath, UILayoutConstants::WaitLoadPanelUIName);
        // The tests rely on this Ref turning false once the panel is destroyed; that is how they
        // see that it has closed.
        return Ref<LoadBookIconUI>(ClassExtent::getPanel<LoadBookIconUI>(nullptr, UILayoutConstants::WaitLoadPanelUIName));
    }
    static void CloseRocket() { BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::CloseRocket); }
    static double RocketX(const Ref<LoadBookIconUI>& panel) {
        return panel->huojianAnim->node()->rectTransform().localPosition().x;
    }
    static std::shared_ptr<TrackEntry> Cloud(const Ref<LoadBookIconUI>& panel) {
        // The clip now playing on track 0. It can be null when nothing plays, so the first test
        // asserts it before use.
        return panel->YunAnim->animationState().GetCurrent(0);
    }
    // Looks at the whole chain of parents, so a component under a hidden node counts as hidden, as
    // does a null one.
    static bool Shown(const Component* c) { return c && c->node()->activeInHierarchy(); }
    static void HomeReady() {
        // A failed ASSERT leaves only this helper; the calling test records the failure and runs
        // on.
        ASSERT_NE(MainUI::Instance(), nullptr);
        MainUI::Instance()->MainuiIsReady = true;
    }

    BusProbe& probe() { return *probe_; }
    CountingAtlas* atlas_ = nullptr;

private:
    std::unique_ptr<BusProbe> probe_;
};

TEST_F(LoadingScreen, OpeningFliesTheRocketInOverTheCloudAndSaysItIsOpenAfter1150Ms) {
    const Ref<LoadBookIconUI> panel = Open();
    ASSERT_TRUE(panel) << log.All();
    EXPECT_DOUBLE_EQ(RocketX(panel), -740);
    EXPECT_TRUE(Shown(panel->huojianAnim.get()));
    ASSERT_TRUE(Cloud(panel));
    EXPECT_EQ(Cloud(panel)->animationName, "in");
    EXPECT_FALSE(Cloud(panel)->loop);
    EXPECT_DOUBLE_EQ(Cloud(panel)->timeScale, 1.5);

    RunFrames(42);  // 0.7 s: halfway along a sine ease-out
    // The flight in takes 1.4 s. Halfway, sin(π/4) is about 0.707, which leaves 0.293 of the way:
    // x is about -216.7.
    EXPECT_NEAR(RocketX(panel), -740 * (1 - std::sin(M_PI / 4)), 1.0);
    RunFrames(26);  // 1133 ms
    EXPECT_EQ(probe().isOpenSent, 0);
    EXPECT_EQ(Cloud(panel)->animationName, "in");
    RunFrames(1);  // 1150 ms
    EXPECT_EQ(probe().isOpenSent, 1);
    EXPECT_EQ(Cloud(panel)->animationName, "idle");
    EXPECT_TRUE(Cloud(panel)->loop);
    // 42 + 26 + 1 + 15 makes 84 frames, or 1.4 s at 60 frames a second, when the rocket reaches
    // the middle.
    RunFrames(15);
    EXPECT_DOUBLE_EQ(RocketX(panel), 0);
    EXPECT_FALSE(Shown(panel->progressSlider.get()));
    EXPECT_FALSE(Shown(panel->ProgressText.get()));
    // Still true while idling: the flag covers the whole time the cloud is on screen and not just
    // the opening.
    EXPECT_TRUE(panel->isLoadingCloud);
    EXPECT_TRUE(probe().homeOffsets.empty());
    EXPECT_TRUE(log.Errors().empty()) << log.All();
}

// A parent's close opens the home screen below, sends the rocket away and waits for the home
// screen; a child's opens nothing and waits for nothing.
TEST_F(LoadingScreen, CloseRocketSendsTheRocketAwayAndClosesIntoTheSessionsHomeScreen) {
    struct Case {
        const char* name;
        LoginType login;
        double homeReadyAt;  // seconds after "CloseRocket"; < 0 for never
        double closedAt;
    };
    // closedAt is one second after the screen may leave: 3 + 1 for the parent, 0 + 1 for the
    // guest, and 1 for the child, who waits for nothing. A guest, with LoginType::none, takes the
    // parent's path.
    const Case kCases[] = {{"parent", LoginType::parent, 3, 4}, {"guest", LoginType::none, 0, 1}, {"child", LoginType::student, -1, 1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        UserMgr::Instance().UserLoginType = c.login;
        const Ref<LoadBookIconUI> panel = Open();
        ASSERT_TRUE(panel) << log.All();
        // Past the 1.4 s opening, so the rocket starts its way out from x = 0.
        Advance(1.5);
        CloseRocket();
        CloseRocket();  // the start-up and the child's home screen may both say it
        EXPECT_DOUBLE_EQ(panel->progressSlider->value(), 1);
        const bool parentSide = c.login != LoginType::student;
        // The offset -1 puts the home screen one place below this panel, so it stays covered until
        // the cloud has gone. One entry after two CloseRocket events shows that the second is
        // ignored.
        EXPECT_EQ(probe().homeOffsets, parentSide ? std::vector<int>{-1} : std::vector<int>{});
        EXPECT_EQ(atlas_->downloads, parentSide ? 1 : 0);
        if (parentSide) {
            UIBase* home = manager().FindUIByUiStack(UILayoutConstants::MainUIName);
            ASSERT_NE(home, nullptr);
            EXPECT_EQ(home->node()->GetSiblingIndex() + 1, panel->node()->GetSiblingIndex());
        }
        double elapsed = 0;
        // Takes seconds since CloseRocket, not a step, so calls must come in rising order.
        const auto advanceTo = [this, &elapsed](double t) {
            Advance(t - elapsed);
            elapsed = t;
        };
        if (c.homeReadyAt == 0) HomeReady();

        advanceTo(0.75);  // halfway along a sine ease-in
        // The flight out covers 840 units in 1.5 s. Halfway, 1 - cos(π/4) is about 0.293, so x is
        // about 246. For guest and child the panel closes at 1 s, before the rocket has finished.
        EXPECT_NEAR(RocketX(panel), 840 * (1 - std::cos(M_PI / 4)), 1.0);
        if (c.homeReadyAt > 0) {
            advanceTo(c.homeReadyAt);
            // Three seconds in, the rocket is gone but the cloud stays idle: the "out" clip waits
            // for the home screen and not for the rocket.
            EXPECT_EQ(Cloud(panel)->animationName, "idle");
            EXPECT_FALSE(Shown(panel->huojianAnim.get())) << "hidden once it has left";
            HomeReady();
        }
        // Looks just before and just after the expected moment, which pins the closing to within
        // 0.15 s.
        advanceTo(c.closedAt - 0.05);
        ASSERT_TRUE(panel);
        EXPECT_EQ(Cloud(panel)->animationName, "out");
        EXPECT_TRUE(panel->isLoadingCloud);
        advanceTo(c.closedAt + 0.1);
        EXPECT_FALSE(panel);
        EXPECT_FALSE(manager().CheckOpen(UILayoutConstants::WaitLoadPanelUIName));
        EXPECT_EQ(probe().isOpenSent, 1);
        EXPECT_EQ(atlas_->downloads, parentSide ? 1 : 0);
        EXPECT_TRUE(log.Errors().empty()) << log.All();

        // The next case must start without a home screen and with its counts at zero. The child's
        // case opened none, hence the test for null; the frame lets the closing finish.
        if (UIBase* home = manager().FindUIByUiStack(UILayoutConstants::MainUIName)) home->CloseUIDestroy();
        RunFrames(1);
        probe().isOpenSent = 0;
        probe().homeOffsets.clear();
        atlas_->downloads = 0;
    }
}

TEST_F(LoadingScreen, WithEveryWaitedCoverLoadedTheHomeScreenOpensAtOnceAndOnlyOnce) {
    UserMgr::Instance().UserLoginType = LoginType::parent;
    // Has to be set before Open, because the panel acts on it while opening.
    LoadBookDataMgr::Instance().MainUIWaitResIsLoadOver = true;
    const Ref<LoadBookIconUI> panel = Open();
    ASSERT_TRUE(panel) << log.All();
    // Here the home screen comes up with offset 0, not the -1 used when CloseRocket opens it, and
    // without waiting for a frame.
    EXPECT_EQ(probe().homeOffsets, std::vector<int>{0});
    EXPECT_FALSE(panel->isLoadingCloud);
    // Longer than the normal opening, so a rocket or cloud that was merely late would be visible
    // by now.
    Advance(2);
    EXPECT_FALSE(Shown(panel->YunAnim.get()));
    EXPECT_FALSE(Shown(panel->huojianAnim.get()));

    CloseRocket();
    HomeReady();
    Advance(1.1);
    EXPECT_FALSE(panel);
    // Still the single entry from the opening: CloseRocket does not ask for a second home screen.
    EXPECT_EQ(probe().homeOffsets, std::vector<int>{0});
    EXPECT_TRUE(manager().CheckOpen(UILayoutConstants::MainUIName));
}

// The opening's own wait is over at once; the screen still says it is open, once.
TEST_F(LoadingScreen, CloseRocketDuringTheOpeningClosesAndSaysItIsOpenOnce) {
    UserMgr::Instance().UserLoginType = LoginType::parent;
    const Ref<LoadBookIconUI> panel = Open();
    ASSERT_TRUE(panel) << log.All();
    Advance(0.5);
    CloseRocket();
    // Sent at 0.5 s, straight from CloseRocket, without waiting for the 1150 ms mark.
    EXPECT_EQ(probe().isOpenSent, 1);
    HomeReady();
    RunFrames(1);
    EXPECT_EQ(Cloud(panel)->animationName, "out");
    // About 1.32 s after opening and 0.82 s after CloseRocket: the opening's own timer would have
    // fired by now, while the one-second close is still running.
    Advance(0.8);  // past the opening's 1150 ms: the cloud does not go back to idle
    ASSERT_TRUE(panel);
    EXPECT_EQ(Cloud(panel)->animationName, "out");
    Advance(0.3);
    EXPECT_FALSE(panel);
    // Still one, so the cut-short opening did not send its event a second time.
    EXPECT_EQ(probe().isOpenSent, 1);
}

TEST_F(LoadingScreen, AHomeScreenNeverReadyIsGivenUpAfterTheSettingsSeconds) {
    UserMgr::Instance().UserLoginType = LoginType::parent;
    const Ref<LoadBookIconUI> panel = Open();
    ASSERT_TRUE(panel) << log.All();
    Advance(1.5);
    CloseRocket();
    // The wait ends between 9.9 s and 10.1 s after CloseRocket. Before that the cloud idles and
    // nothing is logged.
    Advance(9.9);
    ASSERT_TRUE(panel);
    EXPECT_EQ(Cloud(panel)->animationName, "idle");
    EXPECT_TRUE(log.Errors().empty()) << log.All();
    Advance(0.2);
    // Giving up logs one error and then closes in the usual way, so a home screen that never
    // reports ready cannot hold the user here.
    EXPECT_EQ(Cloud(panel)->animationName, "out");
    ASSERT_EQ(log.Errors().size(), 1u) << log.All();
    EXPECT_NE(log.Errors()[0].find("not ready"), std::string::npos);
    Advance(1);
    EXPECT_FALSE(panel);
}

// Kept for review at 0.7 s, at idle and mid-close; the screen has no text to translate, but
// is looked at in both languages all the same.
TEST_F(LoadingScreen, SnapshotsOfTheOpeningIdleAndClose) {
    UserMgr::Instance().UserLoginType = LoginType::parent;
    LocaliZationMgr::Init();
    for (const auto* language : {"en", "zh"}) {
        SCOPED_TRACE(language);
        LocaliZationMgr::SetLanguage(std::string(language) == "en" ? LanguageTypeVorn::English
                                                                   : LanguageTypeVorn::ChineseSimplified);
        const Ref<LoadBookIconUI> panel = Open();
        ASSERT_TRUE(panel) << log.All();
        RunFrames(42);
        const ImageData& opening = DrawScreen();
        // The rocket's hull, just behind its window, where the eased move has brought it; the
        // app's canvas draws its 1080-unit height on these 540 pixels.
        const double hullX = 540 + (RocketX(panel) + 20) / 2;
        const Pixel hull = ScreenPixel(opening, static_cast<int>(hullX), 270);
        EXPECT_EQ(hull, (Pixel{250, 246, 238, 255}));
        EXPECT_EQ(ScreenPixel(opening, 540, 10), kWhite) << "the cloud band along the bottom";
        KeepSnapshot(opening, std::string("loading-opening-") + language);
        Advance(1.5);
        KeepSnapshot(DrawScreen(), std::string("loading-idle-") + language);
        CloseRocket();
        HomeReady();
        // Before the one-second close is over, so the panel is still there to be drawn.
        Advance(0.75);
        KeepSnapshot(DrawScreen(), std::string("loading-closing-") + language);
        Advance(1);
        ASSERT_FALSE(panel);
        // The home screen outlives the panel, so it is closed here to give the second language the
        // same start.
        manager().FindUIByUiStack(UILayoutConstants::MainUIName)->CloseUIDestroy();
        RunFrames(1);
    }
}

}  // namespace
