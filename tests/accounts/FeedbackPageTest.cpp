/*
 * Opens the feedback page from two kinds of button and follows it through loading, sliding in,
 * closing and cleaning up. A scripted web view stands in for the platform's, so a test can send
 * the page's message, fail its load or press the back key, and read the addresses and frames it
 * was given. One button component carries its own view and can force portrait behind a mask; the
 * other uses an opener placed on the panel's root. Time is advanced by hand, so the checks depend
 * on where the slide animations stand.
 */
#include <gtest/gtest.h>

#include <string>

#include "accounts/web/WebViewCtrl.h"
#include "accounts/web/WebViewFeedBackCtrl.h"
#include "accounts/web/WebViewMaskPanel.h"
#include "accounts/web/WebviewUtils.h"
#include "framework/ToastSceneApp.h"
#include "framework/ui/UILayoutConstants.h"
#include "net/api/URLConstants.h"
#include "platform/screen/ScreenOrientation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/webview/ScriptedWebPage.h"
#include "platform/webview/WebView.h"

using namespace folimo;
using namespace folimo::test;

namespace {

class FeedbackPage : public ToastSceneApp {
protected:
    // Starts in landscape so that a switch to portrait, and the return from it, both show up as a
    // change.
    FeedbackPage() { Orientation::Set(ScreenOrientation::LandscapeRight); }

    // A feedback button laid on the screen, as a panel's layout holds one.
    Node* AddButton(bool portrait) {
        Node* node = UIManager::Instance()->canvasRoot->CreateChild("FeedbackBtn");
        node->AddComponent<Button>();
        node->AddComponent<WebViewFeedBackCtrl>()->portrait = portrait;
        return node;
    }
    // Invokes the handler directly without a hit test, so a click also arrives while the mask or
    // the page covers the button.
    static void Click(Node* node) { node->GetComponent<Button>()->onClick.Invoke(); }
    static ScriptedWebViews& views() { return static_cast<ScriptedWebViews&>(Runtime::Require().Service<WebViewService>()); }
    // Null both when the node has no web view and when its page is not a scripted one. After a
    // close the node loses its view, so a pointer fetched earlier must not be used again.
    static ScriptedWebPage* PageOn(const Node* node) {
        WebView* view = node->GetComponent<WebView>();
        return view ? dynamic_cast<ScriptedWebPage*>(view->page()) : nullptr;
    }
    bool MaskOpen() { return Panel<WebViewMaskPanel>(UILayoutConstants::WebViewMaskUIName) != nullptr; }
    // Reads the size at the moment of the call, so after a turn it gives the swapped width and
    // height.
    static WebViewFrame WholeScreen() { return {0, 0, Screen::width(), Screen::height()}; }
    std::string scheme() { return rt().settings().GetString("feedback_scheme"); }
};

TEST_F(FeedbackPage, APortraitPageOpensBehindTheMaskAndEveryCloseRestoresTheScreen) {
    struct Case {
        const char* name;
        void (*close)(ScriptedWebPage&, const std::string& scheme);
    };
    // The lambdas capture nothing, which is what lets them convert to plain function pointers; the
    // scheme is therefore passed in as an argument.
    const Case cases[] = {
        {"the page sends a message", [](ScriptedWebPage& p, const std::string& s) { p.Navigate(s + "://sent"); }},
        {"the page fails to load", [](ScriptedWebPage& p, const std::string&) { p.FailLoad(-2, "unreachable"); }},
        {"the back key", [](ScriptedWebPage& p, const std::string&) { p.RequestClose(); }},
    };
    // One button serves all three ways of closing, so each pass also shows that the one before
    // left nothing behind.
    Node* button = AddButton(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Click(button);
        ASSERT_TRUE(MaskOpen());
        EXPECT_EQ(Orientation::Get(), ScreenOrientation::Portrait);
        EXPECT_LT(Screen::width(), Screen::height());
        ScriptedWebPage* page = PageOn(button);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->loads, std::vector<std::string>{URLConstants::FeedbackUrl()}) << "the fixed address, nothing added";
        EXPECT_EQ(page->schemes, std::vector<std::string>{scheme()});
        // Lets the slide-in finish; the last frame set before that need not be the resting one.
        Advance(1);
        ASSERT_TRUE(page->visible());
        EXPECT_EQ(page->frames.back(), WholeScreen());

        c.close(*page, scheme());
        // The close is checked in two steps: at 0.2 s the mask and the view are still there, and
        // at 0.2 + 0.3 = 0.5 s both are gone and the orientation is back.
        Advance(0.2);
        EXPECT_TRUE(MaskOpen()) << "still sliding out";
        EXPECT_NE(button->GetComponent<WebView>(), nullptr);
        Advance(0.3);
        EXPECT_FALSE(MaskOpen());
        EXPECT_EQ(Orientation::Get(), ScreenOrientation::LandscapeRight);
        EXPECT_GT(Screen::width(), Screen::height());
        EXPECT_EQ(button->GetComponent<WebView>(), nullptr) << "the view goes once hidden";
        EXPECT_TRUE(views().pages().empty());
    }
}

TEST_F(FeedbackPage, APageNotInPortraitFillsTheScreenAsItIsWithoutAMask) {
    Node* button = AddButton(false);
    Click(button);
    EXPECT_FALSE(MaskOpen());
    EXPECT_EQ(Orientation::Get(), ScreenOrientation::LandscapeRight);
    ScriptedWebPage* page = PageOn(button);
    ASSERT_NE(page, nullptr);
    Advance(1);
    EXPECT_EQ(page->frames.back(), WholeScreen());
    EXPECT_GT(Screen::width(), Screen::height());
    // A message that uses the app's scheme closes this page too, but here the orientation must not
    // change on the way out.
    page->Navigate(scheme() + "://sent");
    Advance(0.5);
    EXPECT_EQ(button->GetComponent<WebView>(), nullptr);
    EXPECT_EQ(Orientation::Get(), ScreenOrientation::LandscapeRight);
}

TEST_F(FeedbackPage, EachOpeningMakesAFreshViewFromACleanedCache) {
    Node* button = AddButton(true);
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        Click(button);
        ScriptedWebPage* page = PageOn(button);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(views().pages().size(), 1u) << "no view is left from before";
        // The counter belongs to the page object. It reads 1 on the second opening as well because
        // that opening has a new page, cleaned once.
        EXPECT_EQ(page->cacheCleans, 1);
        EXPECT_EQ(page->loads.size(), 1u);
        // The same page pointer stays valid across this click, since a tap while open neither
        // replaces the view nor loads again.
        Click(button);
        EXPECT_EQ(page->loads.size(), 1u) << "a second tap while open opens nothing more";
        Advance(1);
        page->Navigate(scheme() + "://sent");
        Advance(0.5);
        EXPECT_TRUE(views().pages().empty());
    }
}

TEST_F(FeedbackPage, TurningTheDeviceKeepsAPortraitPageFillingTheScreen) {
    Node* button = AddButton(true);
    Click(button);
    ScriptedWebPage* page = PageOn(button);
    ASSERT_NE(page, nullptr);
    Advance(1);
    // Portrait comes second so that the frame has to change twice: once for the turn to landscape
    // and once for the turn back.
    for (const auto turned : {ScreenOrientation::LandscapeLeft, ScreenOrientation::Portrait}) {
        Orientation::Set(turned);
        RunFrames(2);
        EXPECT_EQ(page->frames.back(), WholeScreen()) << static_cast<int>(turned);
    }
}

TEST_F(FeedbackPage, ThePlainButtonShowsThePageFullScreenOnThePanelsOpener) {
    Node* root = UIManager::Instance()->canvasRoot->CreateChild("Panel");
    // The opener sits on the panel's root, not on the button, so the web view appears on the root
    // and is looked up there.
    root->AddComponent<WebviewUtils>();
    Node* button = root->CreateChild("HelpBtn");
    button->AddComponent<Button>();
    button->AddComponent<WebViewCtrl>();
    ASSERT_EQ(WebviewUtils::Instance(), root->GetComponent<WebviewUtils>());

    // Opens twice from the same button, so the second pass also proves that closing by a message
    // leaves the opener ready for use.
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "closed by the back key" : "closed by a message");
        Click(button);
        EXPECT_FALSE(MaskOpen());
        EXPECT_EQ(Orientation::Get(), ScreenOrientation::LandscapeRight);
        ScriptedWebPage* page = PageOn(root);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->loads, std::vector<std::string>{URLConstants::FeedbackUrl()});
        Advance(1);
        EXPECT_EQ(page->frames.back(), WholeScreen());
        if (byBackKey)
            page->RequestClose();
        else
            page->Navigate(scheme() + "://sent");
        Advance(0.5);
        EXPECT_EQ(root->GetComponent<WebView>(), nullptr);
        EXPECT_EQ(Orientation::Get(), ScreenOrientation::LandscapeRight);
    }
}

}  // namespace
