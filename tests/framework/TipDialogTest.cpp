/*
 * Opens the app's tip dialogs over the shipped layouts, taps their buttons or leaves for the home
 * screen, and checks the answers given and the panels left behind. Guarded dialogs share one
 * "showing" flag: one that finds it set is dropped, and the one that sets it must free it however
 * it closes. The two-button dialog neither consults nor changes that flag. The network tip also
 * reads the last request's failure and can resend it, while the wait panel keeps an open state of
 * its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ToastSceneApp.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/toast/CommonOkTip.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "framework/ui/toast/DownLoadNetTipUI.h"
#include "framework/ui/toast/NetWorkTipUI.h"
#include "framework/ui/toast/NetworkTipGuard.h"
#include "framework/ui/toast/OpenBookWaitTip.h"
#include "framework/ui/toast/ToastConstants.h"
#include "net/request/NetWorkMgr.h"
#include "platform/device/DeviceInfo.h"

using namespace folimo;
using namespace folimo::test;

namespace {

constexpr const char* kLeftBtn = "Dialog/Buttons/LeftBtn";
constexpr const char* kRightBtn = "Dialog/Buttons/RightBtn";

class TipDialog : public ToastSceneApp {
protected:
    // Shared by the guarded dialogs, so a leftover true would block the next one.
    static bool flag() { return NetWorkMgr::showingNetworkTip(); }
    // Null when no such panel is open; the one-button and two-button dialogs both use this panel
    // name.
    static CommonOkTip* OkTip() { return Panel<CommonOkTip>(UILayoutConstants::CommonSingleOkTipName); }
    static std::string Shown(const Ref<LocalizationText>& text) { return text ? text->Text::text() : "(none)"; }
    // Back to the home screen: a close that is none of the dialog's buttons.
    void CloseFromOutside() {
        // Bypasses the button handlers, so any cleanup seen afterwards comes from the closing
        // itself. The frame lets that closing finish.
        manager().BackMainUI();
        RunFrames(1);
    }
};

TEST_F(TipDialog, OneButtonDialogIsDroppedWhileAGuardedDialogShowsAndOtherwiseGuards) {
    int runs = 0;
    NetworkTipGuard networkTip;  // say, the network tip shows
    networkTip.Hold();
    CommonToastTool::OpenSingleBtnTip("STORAGE_FULL", [&runs] { ++runs; });
    EXPECT_EQ(OkTip(), nullptr) << "dropped, not queued";

    networkTip.Release();
    CommonToastTool::OpenSingleBtnTip("STORAGE_FULL", [&runs] { ++runs; });
    CommonOkTip* tip = OkTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(flag());
    EXPECT_EQ(Shown(tip->ShowText), "Your device is running out of space. Please free up some storage first.");
    EXPECT_EQ(Shown(tip->RightBtnDes), "OK");
    // The layout is shared with the two-button dialog, so the unused left button has to be hidden.
    EXPECT_FALSE(tip->node()->Find(kLeftBtn)->activeSelf());

    // Adds 100 rather than 1, so a dropped action that ran by mistake would stand out in the
    // count.
    CommonToastTool::OpenSingleBtnTip("PB_DOWNLOADING", [&runs] { runs += 100; });
    EXPECT_EQ(OpenPanels(UILayoutConstants::CommonSingleOkTipName).size(), 1u) << "its own flag keeps a second one out";

    ASSERT_TRUE(TapIn(tip, kRightBtn));
    EXPECT_EQ(runs, 1) << "the shown dialog's action runs once; the dropped one's never";
    EXPECT_FALSE(flag());
    EXPECT_EQ(OkTip(), nullptr);
    EXPECT_TRUE(manager().hiddenList.empty()) << "destroyed, not kept";
}

TEST_F(TipDialog, OneButtonDialogClosedFromOutsideFreesTheFlagAndRunsNothing) {
    int runs = 0;
    CommonToastTool::OpenSingleBtnTip("STORAGE_FULL", [&runs] { ++runs; });
    ASSERT_NE(OkTip(), nullptr);
    // The dialog's action belongs to its button, so leaving this way frees the flag without
    // running it.
    CloseFromOutside();
    EXPECT_EQ(OkTip(), nullptr);
    EXPECT_FALSE(flag());
    EXPECT_EQ(runs, 0);
    CommonToastTool::OpenSingleBtnTip("STORAGE_FULL", nullptr);
    EXPECT_NE(OkTip(), nullptr) << "a later dialog is not blocked";
}

TEST_F(TipDialog, TwoButtonDialogAlwaysOpensAndMapsRightToClosedAndLeftToConfirm) {
    struct Case {
        const char* button;
        std::vector<std::string> ran;
    };
    const Case kCases[] = {{kRightBtn, {"closed"}}, {kLeftBtn, {"confirm"}}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.button);
        NetworkTipGuard networkTip;  // say, the network tip shows
        // Set before the dialog opens, which shows both that the flag does not hold this dialog
        // back and that tapping a button does not clear it.
        networkTip.Hold();
        std::vector<std::string> ran;
        // The first action goes with the right button, Cancel, and the second with the left one,
        // Delete. Swapping the arguments would make Cancel confirm the deletion.
        CommonToastTool::OpenDoubleBtnTip("CONFIRM_DELETE_PB", [&ran] { ran.push_back("closed"); },
                                          [&ran] { ran.push_back("confirm"); });
        CommonOkTip* tip = OkTip();
        ASSERT_NE(tip, nullptr) << "not held back by the flag";
        EXPECT_TRUE(flag()) << "opening leaves the flag alone";
        EXPECT_EQ(Shown(tip->ShowText), "Delete the selected books?");
        EXPECT_EQ(Shown(tip->LeftBtnDes), "Delete");
        EXPECT_EQ(Shown(tip->RightBtnDes), "Cancel");
        ASSERT_TRUE(TapIn(tip, c.button));
        EXPECT_EQ(ran, c.ran);
        EXPECT_TRUE(flag()) << "neither button frees a flag the dialog does not hold";
        EXPECT_EQ(OkTip(), nullptr);
    }
}

TEST_F(TipDialog, MobileDataConfirmationAnswersExactlyOnce) {
    struct Case {
        const char* button;  // null: back to the home screen
        bool answer;
    };
    // Leaving without a choice counts as a refusal, so the caller still receives its one answer.
    const Case kCases[] = {{"Dialog/Buttons/ContinueBtn", true}, {"Dialog/Buttons/CanelBtn", false}, {nullptr, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.button ? c.button : "back to the home screen");
        std::vector<bool> answers;
        EXPECT_TRUE(CommonToastTool::OpenDownloadNetworkTip([&answers](bool b) { answers.push_back(b); }));
        auto* tip = Panel<DownLoadNetTipUI>(UILayoutConstants::DownloadNetworkTipName);
        ASSERT_NE(tip, nullptr);
        EXPECT_TRUE(flag());
        EXPECT_EQ(Shown(tip->des), "You are using mobile data. Downloading books will use your data allowance. Continue?");
        if (c.button)
            ASSERT_TRUE(TapIn(tip, c.button));
        else
            CloseFromOutside();
        // Gives a second answer time to arrive. Comparing the whole vector then catches a
        // duplicate as well as a wrong value.
        RunFrames(2);
        EXPECT_EQ(answers, std::vector<bool>{c.answer});
        EXPECT_FALSE(flag());
        EXPECT_EQ(Panel<DownLoadNetTipUI>(UILayoutConstants::DownloadNetworkTipName), nullptr);
    }
}

TEST_F(TipDialog, MobileDataConfirmationIsDroppedWhileAGuardedDialogShows) {
    NetworkTipGuard networkTip;  // say, the network tip shows
    networkTip.Hold();
    bool called = false;
    // The false result is the caller's sole sign of the drop, because the callback will not come.
    EXPECT_FALSE(CommonToastTool::OpenDownloadNetworkTip([&called](bool) { called = true; }));
    EXPECT_EQ(Panel<DownLoadNetTipUI>(UILayoutConstants::DownloadNetworkTipName), nullptr);
    EXPECT_FALSE(called) << "a dropped confirmation never answers";
    EXPECT_TRUE(flag()) << "the shown dialog keeps its flag";
}

TEST_F(TipDialog, NetworkTipShowsTheLastFailureAndItsRetryClosesIt) {
    NetWorkMgr& net = NetWorkMgr::Instance();
    // Set directly in place of a failed request; the tip picks its message from this field.
    net.networkData.error = std::string(ToastConstants::NetworkTimeOut);
    net.ShowNetWorkTip();
    auto* tip = Panel<NetWorkTipUI>(UILayoutConstants::NetWorkTipName);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(Shown(tip->text), "The network is too slow. Please check your connection and try again.");

    // A later failure while it shows opens no second dialog; the change event updates its message.
    net.networkData.error = std::string(ToastConstants::NetworkError);
    net.ShowNetWorkTip();
    EXPECT_EQ(OpenPanels(UILayoutConstants::NetWorkTipName).size(), 1u);
    // The open tip reads the stored error again on this event, which is how its text changes
    // without a second dialog.
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::ChangeNetWorkState);
    EXPECT_EQ(Shown(tip->text), "Something went wrong. Please try again.");

    // Still offline: the resend finds no network while the flag is set, so nothing new opens.
    rt().Service<DeviceInfo>().SetInternetReachability(NetworkReachability::NotReachable);
    // Describes the request that the retry button sends again.
    net.networkData.type = "Get";
    net.networkData.url = "/api/some/path";
    ASSERT_TRUE(TapIn(tip, "Dialog/Buttons/AgainButton"));
    RunFrames(2);
    EXPECT_TRUE(OpenPanels(UILayoutConstants::NetWorkTipName).empty());
    EXPECT_FALSE(flag());
    // The field held NetworkError before the tap, so the changed value can only come from a new
    // attempt.
    EXPECT_EQ(net.networkData.error, ToastConstants::NetworkUnavailable) << "the resend was tried";
}

TEST_F(TipDialog, NetworkTipClosedFromOutsideFreesTheFlag) {
    // Shown without choosing an error first, since this test is about the flag and not the
    // message.
    NetWorkMgr::Instance().ShowNetWorkTip();
    ASSERT_NE(Panel<NetWorkTipUI>(UILayoutConstants::NetWorkTipName), nullptr);
    CloseFromOutside();
    EXPECT_FALSE(flag());
}

TEST_F(TipDialog, WaitPanelOpensOnceForTwoOpensAndIsDestroyedOnClose) {
    CommonToastTool::OpenCloseStartWaitAnim(true);
    // The second open must find the first panel instead of stacking another, as one close is
    // expected to clear the screen.
    CommonToastTool::OpenCloseStartWaitAnim(true);
    const auto open = OpenPanels(UILayoutConstants::OpenBookWaitTipUIName);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_TRUE(CommonToastTool::StartReadWaitAnimIsOpen());
    EXPECT_TRUE(TapIn(open[0], "Cover")) << "the cover takes the touches meant for what is below";
    // The reference turns false once the panel is destroyed, which the raw pointer in the vector
    // cannot show.
    const Ref<UIBase> panel = open[0];

    CommonToastTool::OpenCloseStartWaitAnim(false);
    EXPECT_TRUE(OpenPanels(UILayoutConstants::OpenBookWaitTipUIName).empty());
    EXPECT_TRUE(manager().hiddenList.empty());
    // The panel leaves the stack at once, but its destruction is checked a frame later.
    RunFrames(1);
    EXPECT_FALSE(panel) << "destroyed, not kept";
    EXPECT_FALSE(CommonToastTool::StartReadWaitAnimIsOpen());
    CommonToastTool::OpenCloseStartWaitAnim(false);  // closing an absent panel changes nothing

    CommonToastTool::OpenCloseStartWaitAnim(true);
    ASSERT_EQ(OpenPanels(UILayoutConstants::OpenBookWaitTipUIName).size(), 1u);
    CloseFromOutside();
    EXPECT_FALSE(CommonToastTool::StartReadWaitAnimIsOpen()) << "a close from outside resets it too";
    // If the outside close had left the open state set, this call would be taken for a repeat and
    // show nothing.
    CommonToastTool::OpenCloseStartWaitAnim(true);
    EXPECT_EQ(OpenPanels(UILayoutConstants::OpenBookWaitTipUIName).size(), 1u);
}

}  // namespace
