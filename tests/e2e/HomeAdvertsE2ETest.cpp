/*
 * Drives the home screen's adverts against a local server, with a guest login and frames run by
 * the test itself. GuestHome carries the scene from login to a ready home screen, and the test
 * then follows the adverts in order: big window, small window, side advert. Each stage depends on
 * the one before, because closing the big window is what brings up the small one. Pictures arrive
 * from the server some frames after their window, so the test waits for each sprite before it
 * saves a snapshot. The server belongs to the fixture and lives as long as one test run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DevServerProcess.h"
#include "folimo/BuildPaths.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/storage/LocalDataMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "home/adv/AdvWindowsUI.h"
#include "home/buttons/HomeFunBtn.h"
#include "home/liuzi/LiwuHeLiuZi.h"
#include "home/main/MainUI.h"
#include "net/LoginTestApp.h"
#include "net/login/LoginAccountLogic.h"
#include "net/startup/RequestUtil.h"
#include "platform/files/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiTest.h"
#include "reading/controller/BrenvikBook.h"

using namespace folimo;
using namespace folimo::test;

namespace {

using C = UILayoutConstants;

// A guest who has used the app before lands on the home screen of the local server's library.
class HomeAdvertsE2E : public LoginScene, public testing::WithParamInterface<LanguageTypeVorn> {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.Log();
        // The host, language and first-open flag are all set before GuestHome logs in, so the
        // login and the home data requests already run with them.
        rt().mutableSettings().Set("url_host", server.Url(""));
        Screen::SetResolution(1920, 1080);
        LocaliZationMgr::SetLanguage(GetParam());
        LocalDataMgr::Instance().SetFirstOpenApp("false");
    }

    // Logs in, opens the wait panel, then requests the home data and runs frames until the main UI
    // reports ready. A wait that runs out gives nullptr instead of a failed assertion, since
    // gtest's ASSERT macros work only in functions returning void; the caller asserts on the
    // result.
    MainUI* GuestHome() {
        LogicMgr::Instance().GetLogicObjectByType<LoginAccountLogic>()->LoginCollect();
        if (!RunFramesUntil([&] { return bus().Count(BrenvikEventName::LoginOver) >= 1; })) return nullptr;
        ClassExtent::openUI(nullptr, C::WaitLoadPanelUIPath, C::WaitLoadPanelUIName);
        RequestUtil::Instance().RequestData();
        const auto ready = [] { return MainUI::Instance() && MainUI::Instance()->MainuiIsReady; };
        return RunFramesUntil(ready, 20) ? MainUI::Instance() : nullptr;
    }

    // A window that is not on the stack and one of another type both come back as nullptr, because
    // dynamic_cast passes null through and yields null on a mismatch.
    static AdvWindowsUI* Window(std::string_view name) {
        return dynamic_cast<AdvWindowsUI*>(UIManager::Instance()->FindUIByUiStack(name));
    }
    // Checks window and button before the sprite, so it can be polled while either is still
    // absent.
    static bool PictureIn(const AdvWindowsUI* window) {
        return window && window->HomeFunBtn && window->HomeFunBtn->image->sprite();
    }
    void Snapshot(const std::string& name) {
        const auto folder = std::filesystem::path(FOLIMO_BINARY_DIR) / "render-snapshots";
        Files::CreateDirectories(folder);
        // The language goes into the file name so that the two parameter runs do not overwrite
        // each other's pictures.
        const bool english = GetParam() == LanguageTypeVorn::English;
        Files::WriteBytes(folder / (name + (english ? "-en.png" : "-zh.png")),
                          EncodePng(rt().Service<ScreenRenderer>().Draw()));
    }

    devserver::DevServerProcess server;
};

TEST_P(HomeAdvertsE2E, AReturningGuestSeesTheBigThenTheSmallWindowAndTheSideAdvertsRotate) {
    MainUI* home = GuestHome();
    ASSERT_NE(home, nullptr) << log.All();
    const double readyAt = Time::time();

    ASSERT_TRUE(RunFramesUntil([] { return Window(C::AdsForBigWindowName) != nullptr; }));
    // Measured in frame time from the moment GuestHome returned, so 1.95 to 2.05 seconds passes;
    // the margin leaves room for the frame on which the window appears.
    EXPECT_NEAR(Time::time() - readyAt, 2.0, 0.05) << "two seconds after the home screen is ready";
    AdvWindowsUI* big = Window(C::AdsForBigWindowName);
    EXPECT_EQ(big->_advListData.size(), 2u);
    EXPECT_EQ(big->HomeFunBtn->_data.name, "本周好书") << "the first by priority";
    ASSERT_TRUE(RunFramesUntil([&] { return PictureIn(big); })) << "its picture from the server";
    Advance(0.5);  // the picture's fade-in
    Snapshot("advert-big");

    ASSERT_TRUE(ui::Tap(*big->node()->Find("Card/CloseBtn")));
    RunFrames(1);
    // Looked up after a single frame with no further waiting, so the small window has to open at
    // once when the big one closes.
    AdvWindowsUI* small = Window(C::AdsForSmallWindowName);
    ASSERT_NE(small, nullptr) << "closing the big window brings the small one";
    EXPECT_EQ(Window(C::AdsForBigWindowName), nullptr);
    EXPECT_EQ(BrenvikBook::Instance()->popWindowType, 1);
    EXPECT_EQ(BrenvikBook::Instance()->popWindowIndex, 1);
    ASSERT_TRUE(RunFramesUntil([&] { return PictureIn(small); }));
    Advance(0.5);
    Snapshot("advert-small");

    // The side advert shows on the right while the gift box stays hidden, then moves on.
    const HomeFunBtn* side = home->advRight.get();
    ASSERT_TRUE(side && side->node()->activeSelf());
    EXPECT_FALSE(home->advLeft->node()->activeSelf());
    EXPECT_FALSE(home->mLiwuHeLiuZi->LiwuObj->activeSelf());
    // Copied out as a string because the advert's data changes later, and the copy is what the
    // rotation is compared with.
    const std::string first = side->_data.name.value_or("");
    EXPECT_EQ(first, "亲子活动");
    ASSERT_TRUE(ui::Tap(*small->node()->Find("Card/CloseBtn")));
    RunFrames(1);
    EXPECT_EQ(Window(C::AdsForSmallWindowName), nullptr);
    // A name without a value would also differ from the copy and end this wait, which is why the
    // exact second name is checked next.
    ASSERT_TRUE(RunFramesUntil([&] { return side->_data.name != first; }));
    EXPECT_EQ(side->_data.name, "新书速递");
    ASSERT_TRUE(RunFramesUntil([&] { return side->image->sprite() != nullptr; })) << "the second one's picture";
    Advance(0.5);
    Snapshot("advert-side");
    EXPECT_TRUE(server.Logged("/api/pb/checkin/user/status")) << "the check-in button asked";
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, HomeAdvertsE2E,
                         testing::Values(LanguageTypeVorn::English, LanguageTypeVorn::ChineseSimplified));

}  // namespace
