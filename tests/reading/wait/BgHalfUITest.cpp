/*
 * Tests the download overlay inside the home screen, where it lives in the app, by sending
 * download events and reading which of its four parts show. Unlike a book tile it does not compare
 * codes: the start, progress or end of whichever book moves it between idle, downloading and
 * finished. The finished mark is then tapped or closed, which must hide everything and, for the
 * tap only, lead to the downloads tab.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "reading/BookControllerApp.h"
#include "accounts/settings/SettingsPanelUI.h"
#include "accounts/settings/ToggleOnClick.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/storage/LocalDataMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/RenderTestScene.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTest.h"
#include "reading/downloads/DownloadBookUI.h"
#include "reading/downloads/DownloadsUI.h"
#include "reading/wait/bg_halfUI.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// The overlay as the home screen carries it.
class DownloadOverlay : public BookControllerApp {
protected:
    // The overlay is looked up in the opened home screen and stays null if that failed. Shown()
    // uses it unchecked, so the first test asserts it before anything else.
    DownloadOverlay() {
        ClassExtent::openUI(nullptr, UILayoutConstants::MainUIPath, UILayoutConstants::MainUIName);
        RunFrames(1);
        UIBase* home = manager().FindUIByUiStack(UILayoutConstants::MainUIName);
        overlay = home ? home->node()->GetComponentInChildren<bg_halfUI>() : nullptr;
    }

    static void Send(std::string_view name, EventParamsPtr payload = nullptr) {
        BrenvikEventManager::Instance().SendEventMessage(name, std::move(payload));
    }
    static EventParamsPtr Code(const std::string& code) { return std::make_shared<CommonStringDataEventParams>(code); }
    // The code is fixed to B1 because only the percentage matters to the overlay.
    static EventParamsPtr Progress(const std::string& percent) {
        return CommonDictDataEventParams::Of({{"code", "B1"}, {"progress", percent}});
    }
    // Which of its parts show: downloading, its percentage, finished, its label.
    std::string Shown() const {
        // One letter for each part in a fixed order, a dash when hidden: "DP--" is downloading
        // with its percentage, "--FL" finished with its label. One comparison thus also catches a
        // part that should have gone.
        std::string s;
        s += overlay->DownLodingAnim->activeSelf() ? 'D' : '-';
        s += overlay->DownloadingTexg->node()->activeSelf() ? 'P' : '-';
        s += overlay->DownloadOverAnim->activeSelf() ? 'F' : '-';
        s += overlay->DownloadOverText->node()->activeSelf() ? 'L' : '-';
        return s;
    }

    bg_halfUI* overlay = nullptr;
};

TEST_F(DownloadOverlay, ItFollowsEveryBooksDownloadToTheFinishedMark) {
    ASSERT_NE(overlay, nullptr) << "the home screen carries the overlay";
    EXPECT_EQ(Shown(), "----") << "idle";
    Send(BrenvikEventName::StartDownload, Code("B1"));
    EXPECT_EQ(Shown(), "DP--");
    EXPECT_EQ(overlay->DownloadingTexg->text(), "0%");
    Send(BrenvikEventName::Downloading, Progress("42"));
    EXPECT_EQ(overlay->DownloadingTexg->text(), "42%");
    // Unreadable progress falls back to 0% here and does not keep the 42% shown before.
    Send(BrenvikEventName::Downloading, Progress("oops"));
    EXPECT_EQ(overlay->DownloadingTexg->text(), "0%");
    // B1 was started but B2 ends, and the finished mark appears all the same.
    Send(BrenvikEventName::DownloadEnd, Code("B2"));
    EXPECT_EQ(Shown(), "--FL") << "any book's end";
    EXPECT_EQ(overlay->DownloadOverText->text(), "History");

    Send(BrenvikEventName::StartDownload, Code("B3"));
    EXPECT_EQ(Shown(), "DP--") << "a new download hides the finished mark";
    // Sent without a payload, so hiding cannot depend on a book code.
    Send(BrenvikEventName::HideDownload);
    EXPECT_EQ(Shown(), "----") << "declined over carrier data";
}

TEST_F(DownloadOverlay, TheFinishedMarkLeadsToTheDownloadsTabAndItsCloseHidesAll) {
    // Written oldest first. The page is expected to show the list reversed, B1 before B0.
    LocalDataMgr::Instance().WriteDownLoadBookList(
        {DownLoadBook{std::nullopt, "B0", "Zero", std::nullopt, false}, DownLoadBook{std::nullopt, "B1", "One", "moonboat", false}});
    // No start was sent before, so the end alone has to bring up the mark.
    Send(BrenvikEventName::DownloadEnd, Code("B1"));
    RunFrames(1);
    ASSERT_TRUE(ui::Tap(*overlay->DownloadOverAnim.get()));
    RunFrames(1);
    auto* settings = ToastSceneApp::Panel<SettingsPanelUI>(UILayoutConstants::SettingsPanelUIName);
    ASSERT_NE(settings, nullptr);
    // Asserted and not just expected, because the next line indexes the fourth entry.
    ASSERT_EQ(settings->toggles.size(), 4u);
    EXPECT_TRUE(settings->toggles[3]->Toggle_->isOn()) << "the fourth tab";
    EXPECT_TRUE(settings->node()->Find("Panel/Contents/DownloadContent")->activeInHierarchy());
    const DownloadsUI* page = DownloadsUI::Instance();
    ASSERT_NE(page, nullptr) << "the Downloads page shows";
    std::vector<std::string> shown;
    // An empty slot turns into an empty string, so it fails the comparison with a readable message
    // and does not crash the test.
    for (const auto& tile : page->_downloadBooks) shown.push_back(tile ? tile->bookCode : "");
    EXPECT_EQ(shown, (std::vector<std::string>{"B1", "B0"})) << "newest first";
    EXPECT_EQ(Shown(), "----");
    // Closed so that the last check can tell whether the close button opened the settings again.
    settings->CloseUIDestroy();
    RunFrames(1);

    Send(BrenvikEventName::StartDownload, Code("B1"));
    Send(BrenvikEventName::DownloadEnd, Code("B1"));
    RunFrames(1);
    // The mark's own close button: it hides the overlay just as the tap did but must not open the
    // settings.
    ASSERT_TRUE(ui::Tap(*overlay->node()->Find("DownloadOver/CloseBtn")));
    EXPECT_EQ(Shown(), "----");
    EXPECT_EQ(manager().FindUIByUiStack(UILayoutConstants::SettingsPanelUIName), nullptr);
}

// For a look by eye: downloading and finished over the home screen, in both languages.
TEST_F(DownloadOverlay, Snapshots) {
    Screen::SetResolution(1280, 720);
    for (const auto lang : {LanguageTypeVorn::English, LanguageTypeVorn::ChineseSimplified}) {
        const std::string suffix = lang == LanguageTypeVorn::English ? "-en" : "-zh";
        // Set before the events, so that text the overlay writes on them is already in this
        // language.
        LocaliZationMgr::SetLanguage(lang);
        Send(BrenvikEventName::StartDownload, Code("B1"));
        Send(BrenvikEventName::Downloading, Progress("42"));
        RunFrames(2);
        KeepSnapshot(DrawScreen(), "download-overlay-downloading" + suffix);
        Send(BrenvikEventName::DownloadEnd, Code("B1"));
        RunFrames(2);
        KeepSnapshot(DrawScreen(), "download-overlay-finished" + suffix);
    }
    // The last event sent was an end, so the overlay is left finished. This is the only check on
    // state here, as the pictures are for the eye.
    EXPECT_EQ(Shown(), "--FL");
}

}  // namespace
