/*
 * Drives the web page panel from opening to closing against scripted web views, and checks the
 * screen orientation, the addresses accepted, the error message and where the page lies. The
 * fixture opens the panel through CommonToastTool and looks it up by its panel name. From there
 * PageOf goes from the panel's node to the WebView and on to the scripted page, whose recorded
 * loads and frames the tests compare. Some effects arrive only with a later frame, so several
 * tests run frames between an action and its check.
 */
#include <gtest/gtest.h>

#include <string>

#include "ToastSceneApp.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/web/WebAddress.h"
#include "framework/ui/web/WebViewPanel.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "platform/RenderTestScene.h"
#include "platform/screen/ScreenOrientation.h"
#include "platform/ui/Ref.h"
#include "platform/ui/Screen.h"
#include "platform/webview/ScriptedWebPage.h"
#include "platform/webview/WebView.h"

using namespace folimo;
using namespace folimo::test;

namespace {

class WebPage : public ToastSceneApp {
protected:
    WebViewPanel* Open(const std::string& url, bool islandscape) {
        CommonToastTool::OpenWebPage(url, islandscape);
        return Panel<WebViewPanel>(UILayoutConstants::WebPanelName);
    }
    // The cast is unchecked, so it holds only while the runtime's WebViewService is the scripted
    // one.
    static ScriptedWebViews& views() { return static_cast<ScriptedWebViews&>(Runtime::Require().Service<WebViewService>()); }
    // Gives null when the panel, its view or a scripted page is missing, so a test can assert on
    // the result before reading what the page recorded.
    static ScriptedWebPage* PageOf(const WebViewPanel* panel) {
        WebView* view = panel ? panel->node()->GetComponentInChildren<WebView>(true) : nullptr;
        return view ? dynamic_cast<ScriptedWebPage*>(view->page()) : nullptr;
    }
    // A message under an inactive parent counts as not shown. The panel itself must not be null
    // here, unlike in PageOf.
    static bool ShowsMessage(const WebViewPanel* panel) { return panel->message && panel->message->activeInHierarchy(); }
    bool IsOpen() { return Panel<WebViewPanel>(UILayoutConstants::WebPanelName) != nullptr; }
};

TEST_F(WebPage, PortraitIsAskedForWhileOpenAndTheOrientationComesBackOnClose) {
    struct Case {
        bool islandscape;
        ScreenOrientation whileOpen;
    };
    for (const Case c : {Case{false, ScreenOrientation::Portrait}, Case{true, ScreenOrientation::LandscapeRight}}) {
        SCOPED_TRACE(c.islandscape ? "landscape kept" : "portrait asked");
        // Both cases start from the same landscape. With islandscape false the panel turns the
        // screen to portrait and has to turn it back; with true it leaves the orientation alone,
        // so the checks after closing are the same for both.
        Orientation::Set(ScreenOrientation::LandscapeRight);
        WebViewPanel* panel = Open("https://example.org/terms", c.islandscape);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Orientation::Get(), c.whileOpen);
        EXPECT_EQ(Screen::width() < Screen::height(), !c.islandscape) << "portrait makes the screen taller than wide";
        ASSERT_TRUE(TapIn(panel, "CloseBtn"));
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(Orientation::Get(), ScreenOrientation::LandscapeRight);
        EXPECT_GT(Screen::width(), Screen::height());
    }
}

TEST_F(WebPage, EachOpeningMakesANewPanelAndViewThatLoadsItsAddress) {
    WebViewPanel* first = Open("https://example.org/a", true);
    ASSERT_NE(first, nullptr);
    // A Ref turns false once its object is destroyed, whereas the raw pointer would dangle. That
    // makes it usable after the close to ask whether the first panel still exists.
    const Ref<WebViewPanel> firstAlive = first;
    ScriptedWebPage* firstPage = PageOf(first);
    ASSERT_NE(firstPage, nullptr);
    EXPECT_EQ(firstPage->loads, std::vector<std::string>{"https://example.org/a"});
    // The static webview() gives the open panel's own view, and goes back to null once that panel
    // is gone.
    EXPECT_EQ(WebViewPanel::webview(), first->node()->GetComponentInChildren<WebView>(true));
    const Ref<WebViewPanel> firstRef(first);
    first->BtnClick();
    RunFrames(1);
    EXPECT_FALSE(firstRef) << "destroyed on close";
    EXPECT_TRUE(views().pages().empty()) << "the view went with its panel";
    EXPECT_EQ(WebViewPanel::webview(), nullptr);

    WebViewPanel* second = Open("https://example.org/b", true);
    ASSERT_NE(second, nullptr);
    // Not `second != first`: a freed panel's address may be handed out again.
    EXPECT_FALSE(firstAlive) << "the first panel is gone, the second is new";
    ASSERT_NE(PageOf(second), nullptr);
    EXPECT_EQ(PageOf(second)->loads, std::vector<std::string>{"https://example.org/b"});
}

TEST_F(WebPage, OnlyWebAddressesLoadAndAnythingElseShowsTheMessage) {
    struct Case {
        std::string url;
        std::string loaded;  // empty: refused
    };
    const Case cases[] = {{"https://example.org/p", "https://example.org/p"},
                          {"http://127.0.0.1:8780/static/x.html", "http://127.0.0.1:8780/static/x.html"},
                          {"example.org/p", "https://example.org/p"},
                          {"localhost:8080/p", "https://localhost:8080/p"},
                          {"javascript:alert(1)", ""},
                          {"file:///etc/passwd", ""},
                          {"myapp://x", ""},
                          {"data:text/html,hi", ""},
                          {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        WebViewPanel* panel = Open(c.url, true);
        ASSERT_NE(panel, nullptr);
        ScriptedWebPage* page = PageOf(panel);
        ASSERT_NE(page, nullptr);
        // The frames let the page's loading settle before the message and the visibility are read.
        RunFrames(2);
        if (c.loaded.empty()) {
            EXPECT_TRUE(page->loads.empty());
            EXPECT_TRUE(ShowsMessage(panel));
            EXPECT_FALSE(page->visible()) << "the message shows where the page would be";
        } else {
            EXPECT_EQ(page->loads, std::vector<std::string>{c.loaded});
            EXPECT_FALSE(ShowsMessage(panel));
        }
        ASSERT_TRUE(TapIn(panel, "CloseBtn")) << "the close button works either way";
        EXPECT_FALSE(IsOpen());
    }
}

TEST_F(WebPage, ALoadErrorShowsTheMessageInTheLanguageShown) {
    // Set once on the service, outside the loop, so the same address fails with the same code for
    // the panel opened in each language.
    views().failingLoads = {{"https://example.org/down", -2}};
    for (const auto language : {LanguageTypeVorn::English, LanguageTypeVorn::ChineseSimplified}) {
        // The language is set before the panel opens, so this covers the text a new panel picks,
        // not a change of language while it is open.
        LocaliZationMgr::SetLanguage(language);
        WebViewPanel* panel = Open("https://example.org/down", true);
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(ShowsMessage(panel)) << "not before the page reports";
        RunFrames(2);
        EXPECT_TRUE(ShowsMessage(panel));
        auto* text = panel->message->GetComponent<LocalizationText>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->Text::text(), language == LanguageTypeVorn::English ? "This page can't be shown." : "无法显示此页面。");
        panel->BtnClick();
        RunFrames(1);
    }
}

TEST_F(WebPage, TheBackKeyAndTheViewsCloseRequestCloseLikeTheButton) {
    for (const bool fromView : {false, true}) {
        SCOPED_TRACE(fromView ? "the view asks to close" : "the back key");
        // The test starts from LandscapeLeft, not the LandscapeRight used for the close button, so
        // a panel that went back to one fixed landscape would fail one of the two.
        Orientation::Set(ScreenOrientation::LandscapeLeft);
        WebViewPanel* panel = Open("https://example.org/p", false);
        ASSERT_NE(panel, nullptr);
        RunFrames(1);
        // Without this check the last expectation would also pass if the panel had never turned
        // the screen.
        ASSERT_EQ(Orientation::Get(), ScreenOrientation::Portrait);
        if (fromView)
            PageOf(panel)->RequestClose();
        else
            ui::PressBack();
        RunFrames(1);
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(Orientation::Get(), ScreenOrientation::LandscapeLeft);
    }
}

TEST_F(WebPage, ThePageLiesInItsRectangleAndFollowsARotation) {
    WebViewPanel* panel = Open("https://example.org/p", false);
    ASSERT_NE(panel, nullptr);
    Advance(0.6);  // shown
    WebView* view = WebViewPanel::webview();
    ASSERT_NE(view, nullptr);
    const WebViewFrame f = view->frame();
    // The page must have been told the same rectangle that the view reports, so the last recorded
    // frame is the one compared.
    EXPECT_EQ(f, PageOf(panel)->frames.back());
    // The layout's page: 60 px from the sides, 40 from the bottom and 140 from the top at the
    // reference height, on a 1080 x 1920 screen scaled by its width's share.
    EXPECT_GT(f.height, f.width) << "portrait";
    // The left margin is x and the right one is what remains after x plus the width; y is measured
    // from the top in the same way, so the line below compares the space above with the space
    // beneath.
    EXPECT_EQ(f.x, Screen::width() - (f.x + f.width)) << "centred";
    EXPECT_GT(f.y, Screen::height() - (f.y + f.height)) << "more room above, for the close button";
    EXPECT_TRUE(PageOf(panel)->visible());
    EXPECT_DOUBLE_EQ(PageOf(panel)->alpha(), 1);
}

// A look by eye: the panel in both orientations and both languages, with the message.
TEST_F(WebPage, Snapshots) {
    struct Case {
        const char* name;
        bool islandscape;
        LanguageTypeVorn language;
        const char* url;
    };
    // The last two addresses are refused ones, which brings up the message in each orientation,
    // once in each language.
    const Case cases[] = {{"webpage-landscape-en", true, LanguageTypeVorn::English, "https://example.org/privacy"},
                          {"webpage-portrait-zh", false, LanguageTypeVorn::ChineseSimplified, "https://example.org/privacy"},
                          {"webpage-refused-landscape-zh", true, LanguageTypeVorn::ChineseSimplified, "file:///etc/passwd"},
                          {"webpage-refused-portrait-en", false, LanguageTypeVorn::English, "javascript:alert(1)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocaliZationMgr::SetLanguage(c.language);
        WebViewPanel* panel = Open(c.url, c.islandscape);
        ASSERT_NE(panel, nullptr);
        // Gives the panel time to finish appearing, so the picture shows it at rest.
        Advance(0.6);
        KeepSnapshot(DrawScreen(), c.name);
        panel->BtnClick();
        RunFrames(1);
    }
}

}  // namespace
