/*
 * Checks how web view messages are parsed and how a view passes loads, scripts, settings and
 * visibility to its page and reports back. The view tests run on a scripted page that plays the
 * browser: a test registers listeners, calls the view, runs frames so that queued results arrive,
 * and compares what was heard. Calls such as Navigate, Send and RequestClose on the page stand for
 * what the web side does, and their effects are checked without running a frame. The last tests
 * draw the page to pixels and check how orientation changes the screen size.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "RenderTestScene.h"
#include "platform/screen/ScreenOrientation.h"
#include "platform/ui/Screen.h"
#include "platform/webview/ScriptedWebPage.h"
#include "platform/webview/WebView.h"
#include "platform/webview/WebViewMessage.h"
#include "support/TestApp.h"

using namespace folimo;
using namespace folimo::test;

namespace {

TEST(WebViewMessage, ASchemeAddressGivesItsPathAndDecodedArguments) {
    struct Case {
        std::string url;
        std::optional<std::string> path;
        std::map<std::string, std::string> args;
    };
    // The rows fix the edge cases: the scheme's case and a trailing slash do not matter, a plus
    // sign decodes to a space, a key without a value gets an empty one, and a fragment is dropped.
    // A broken escape such as %zz stays as written, and an address with no scheme or an empty one
    // gives no message.
    const Case cases[] = {
        {"player://favorite?isFavorite=1&page=3&time=9", "favorite", {{"isFavorite", "1"}, {"page", "3"}, {"time", "9"}}},
        {"Player://exit/", "exit", {}},
        {"player://amplitude?name=Open%20Book&x=a+b&flag", "amplitude", {{"name", "Open Book"}, {"x", "a b"}, {"flag", ""}}},
        {"player://ready#top", "ready", {}},
        {"player://bad?v=%zz", "bad", {{"v", "%zz"}}},
        {"no scheme here", std::nullopt, {}},
        {"://x", std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const auto m = WebViewMessage::Parse(c.url);
        ASSERT_EQ(m.has_value(), c.path.has_value());
        // Rows that expect no message end here, since the checks below read through m.
        if (!m) continue;
        EXPECT_EQ(m->scheme, "player");
        EXPECT_EQ(m->path, *c.path);
        EXPECT_EQ(m->args, c.args);
        EXPECT_EQ(m->rawMessage, c.url);
    }
}

class WebViews : public TestApp {
protected:
    WebViews() {
        node = rt().Scene().CreateChild("Web");
        view = WebView::GetOrAdd(*node);
        // The cast gives null if the view got another kind of page. The first test asserts that it
        // did not; the others use the pointer directly.
        page = dynamic_cast<ScriptedWebPage*>(view->page());
    }
    Node* node = nullptr;
    WebView* view = nullptr;
    ScriptedWebPage* page = nullptr;
};

TEST_F(WebViews, APageReportsItsLoadScriptsAndSchemeMessagesAsScripted) {
    ASSERT_NE(page, nullptr) << "headless runs get the scripted page";
    // Otherwise the scripts run below on the loaded page would bring a "ready" into messages,
    // because the scheme is registered.
    static_cast<ScriptedWebViews&>(rt().Service<WebViewService>()).answerReady = false;  // no player here
    std::vector<std::string> finished, messages;
    view->OnPageFinished.AddListener([&](const std::string& url) { finished.push_back(url); });
    view->OnMessageReceived.AddListener([&](const WebViewMessage& m) { messages.push_back(m.path); });
    view->AddUrlScheme("player");
    view->Load("https://example.org/a");
    EXPECT_TRUE(finished.empty()) << "pages report later, never inside the call";
    RunFrames(1);
    EXPECT_EQ(finished, std::vector<std::string>{"https://example.org/a"});

    // The script the page does not know still gets its callback, with no value, and the answers
    // arrive in the order of the calls.
    page->answerScript = [](const std::string& s) { return s == "document.title" ? std::optional<std::string>("Terms") : std::nullopt; };
    std::vector<std::optional<std::string>> answers;
    view->EvaluateJavaScript("document.title", [&](std::optional<std::string> v) { answers.push_back(v); });
    view->EvaluateJavaScript("boom()", [&](std::optional<std::string> v) { answers.push_back(v); });
    RunFrames(1);
    EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{"Terms", std::nullopt}));

    // Navigate plays a link followed in the page. The registered scheme turns the first one into a
    // message; the second becomes the page's address.
    page->Navigate("player://exit?page=2");
    page->Navigate("https://example.org/b");
    EXPECT_EQ(messages, std::vector<std::string>{"exit"}) << "only the registered scheme is a message";
    EXPECT_EQ(page->url(), "https://example.org/b") << "a link changes the top document";
    // The list holds what was asked for through Load, so followed links do not appear in it.
    EXPECT_EQ(page->loads, std::vector<std::string>{"https://example.org/a"}) << "the app loaded only one";
}

TEST(WebViewMessage, ABridgeTextIsNamedByItsHostWithOrWithoutTheSchemeInFront) {
    struct Case {
        std::string text;
        std::optional<std::string> name;
        std::map<std::string, std::string> args;
    };
    const Case cases[] = {
        {"player://favorite?isFavorite=1&page=3&time=9", "favorite", {{"isFavorite", "1"}, {"page", "3"}, {"time", "9"}}},
        {"favorite?isFavorite=1&page=3&time=9", "favorite", {{"isFavorite", "1"}, {"page", "3"}, {"time", "9"}}},
        {"PLAYER:ready", "ready", {}},
        {"player://mic/extra?action=check", "mic", {{"action", "check"}}},
        // A name inside a value is no name: only the host counts.
        {"player://amplitude?event=exit&data=%7B%22ready%22%3A1%7D", "amplitude", {{"event", "exit"}, {"data", "{\"ready\":1}"}}},
        {"other://exit", "other:", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto m = WebViewMessage::FromBridgeText(c.text, "player");
        ASSERT_EQ(m.has_value(), c.name.has_value());
        if (!m) continue;
        EXPECT_EQ(m->path, *c.name);
        EXPECT_EQ(m->args, c.args);
        EXPECT_EQ(m->rawMessage, c.text);
    }
}

TEST_F(WebViews, ALoadReportsStartedProgressAndFinishedOrItsErrors) {
    auto& views = static_cast<ScriptedWebViews&>(rt().Service<WebViewService>());
    // Maps an address to the code its load fails with. Such a load reports the error alone, with
    // no start, progress or finish.
    views.failingLoads = {{"https://example.org/down", -2}};
    // An HTTP error still brings a document, so the page starts and finishes as usual, with the
    // status reported just before the finish.
    views.httpErrors = {{"https://example.org/gone", 404}};
    std::vector<std::string> seen;
    view->OnPageStarted.AddListener([&](const std::string& url) { seen.push_back("started " + url); });
    // Progress comes as a fraction, so a full load of 1.0 is noted as 100.
    view->OnPageProgress.AddListener([&](double f) { seen.push_back("progress " + std::to_string(static_cast<int>(f * 100))); });
    view->OnPageFinished.AddListener([&](const std::string& url) { seen.push_back("finished " + url); });
    view->OnPageErrorReceived.AddListener([&](int code, const std::string&) { seen.push_back("error " + std::to_string(code)); });
    view->OnHttpErrorReceived.AddListener(
        [&](int status, const std::string& url) { seen.push_back("http " + std::to_string(status) + " " + url); });
    // The frame after each load delivers its events before the next load begins, which keeps the
    // three sequences apart in seen.
    for (const char* url : {"https://example.org/a", "https://example.org/down", "https://example.org/gone"}) {
        view->Load(url);
        RunFrames(1);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"started https://example.org/a", "progress 100", "finished https://example.org/a",
                                              "error -2", "started https://example.org/gone", "progress 100",
                                              "http 404 https://example.org/gone", "finished https://example.org/gone"}));
}

TEST_F(WebViews, SettingsAndMarginsReachThePage) {
    Screen::SetResolution(800, 600);
    WebViewSettings s;
    s.fileAccess = true;
    s.fileRoot = "/data/quarn/web-mobile";
    s.background = Color{0, 0, 0, 1};
    view->ApplySettings(s);
    // One entry means that creating the view sent no settings of its own and ApplySettings sent
    // them once.
    ASSERT_EQ(page->settings.size(), 1u);
    EXPECT_EQ(page->settings.back(), s);
    view->SetMargins(10, 20, 30, 40);
    view->Show(false, WebView::Edge::None, 0);
    // Margins are given as left, top, right, bottom: 800 - 10 - 30 = 760 wide and 600 - 20 - 40 =
    // 540 high, with y counted down from the top.
    EXPECT_EQ(page->frames.back(), (WebViewFrame{10, 20, 760, 540})) << "the screen less its margins";
    view->SetAlpha(0);
    EXPECT_EQ(page->alpha(), 0);
    EXPECT_FALSE(view->drawn()) << "a transparent view draws nothing";
}

// The scripted page plays a player: it is ready after the first script once loaded, by either channel.
TEST_F(WebViews, APlayerPageAnswersReadyAfterItsStartScriptByItsChannel) {
    struct Case {
        bool bridge;
        bool answerReady;
        std::vector<std::string> heard;
    };
    // With the URL scheme the answer arrives as a parsed message, with the bridge as the raw text,
    // and with answers turned off not at all.
    const Case cases[] = {{false, true, {"message ready"}}, {true, true, {"text player://ready"}}, {false, false, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bridge ? "bridge" : "scheme") + (c.answerReady ? "" : ", told not to"));
        auto& views = static_cast<ScriptedWebViews&>(rt().Service<WebViewService>());
        // The service is shared by the rows, so each one sets the flag anew.
        views.answerReady = c.answerReady;
        auto* n = rt().Scene().CreateChild("Player");
        auto* v = WebView::GetOrAdd(*n);
        std::vector<std::string> heard;
        v->OnMessageReceived.AddListener([&](const WebViewMessage& m) { heard.push_back("message " + m.path); });
        v->OnBridgeTextReceived.AddListener([&](const std::string& t) { heard.push_back("text " + t); });
        if (c.bridge) v->AddScriptBridge("player");
        else v->AddUrlScheme("player");
        // This script comes before any load and must not count as the start script.
        v->EvaluateJavaScript("early();");
        v->Load("file:///p/index.html");
        RunFrames(1);
        v->EvaluateJavaScript("window.start = 1;");
        // A second script on the same page must not bring a second answer; the three frames below
        // give one time to show up.
        v->EvaluateJavaScript("window.again = 1;");
        EXPECT_TRUE(heard.empty()) << "never inside the call";
        RunFrames(3);
        EXPECT_EQ(heard, c.heard) << "once, and only after a script that ran on the loaded page";
        // The listeners hold heard by reference and it ends with this round, so the view has to go
        // first.
        Node::Destroy(n);
        RunFrames(1);
    }
}

TEST_F(WebViews, MessagesOfEitherKindAreDroppedWhileAnotherDocumentIsOnTop) {
    std::vector<std::string> heard;
    view->OnMessageReceived.AddListener([&](const WebViewMessage& m) { heard.push_back(m.path); });
    view->OnBridgeTextReceived.AddListener([&](const std::string& t) { heard.push_back(t); });
    view->AddUrlScheme("player");
    view->Load("file:///p/index.html");
    RunFrames(1);
    // The app's own page is on top, so this one arrives as a parsed message and adds "exit".
    page->Send("player://exit?page=1");
    page->Navigate("https://elsewhere.example/");
    page->Send("player://exit?page=2");
    // From here on messages go through the bridge, and page 3 shows that this channel is closed to
    // the other document too.
    view->AddScriptBridge("player");
    page->Send("player://exit?page=3");
    EXPECT_EQ(heard, std::vector<std::string>{"exit"});
    view->Load("file:///p/index.html");
    // No frame runs after Load: the app's page counts as being on top as soon as the call returns.
    // The text arrives whole because the bridge is now the channel.
    page->Send("player://exit?page=4");
    EXPECT_EQ(heard, (std::vector<std::string>{"exit", "player://exit?page=4"})) << "the app's page is back on top";
}

TEST_F(WebViews, ADestroyedViewsPageIsGoneAndItsPendingAnswersAreDropped) {
    int answers = 0;
    // Both the script and the load are still waiting when the node is destroyed, as no frame has
    // run yet.
    view->EvaluateJavaScript("1", [&](std::optional<std::string>) { ++answers; });
    view->Load("https://example.org/a");
    Node::Destroy(node);
    RunFrames(2);
    EXPECT_EQ(answers, 0);
    // The service is asked instead of the fixture's view and page, which are gone along with the
    // node.
    auto& views = static_cast<ScriptedWebViews&>(rt().Service<WebViewService>());
    EXPECT_TRUE(views.pages().empty());
    EXPECT_TRUE(views.views().empty());
}

TEST_F(WebViews, ShowSlidesInFromTheTopEdgeAndHideFadesOut) {
    view->SetFrame({100, 50, 400, 300});
    int shown = 0, hidden = 0;
    view->Show(true, WebView::Edge::Top, 0.5, [&] { ++shown; });
    // Half of the 0.5 seconds has passed, so the frame is still above its place (y grows
    // downward), the alpha is between 0 and 1, and the callback has to wait.
    RunFrames(1, 0.25);
    EXPECT_LT(view->displayedFrame().y, 50) << "still coming down";
    EXPECT_GT(view->displayedAlpha(), 0);
    EXPECT_LT(view->displayedAlpha(), 1);
    EXPECT_EQ(shown, 0);
    // The time adds up to 0.55 seconds, past the end, and the view lands exactly on its frame
    // without overshooting.
    RunFrames(1, 0.3);
    EXPECT_EQ(view->displayedFrame(), (WebViewFrame{100, 50, 400, 300}));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(page->visible());

    view->Hide(true, WebView::Edge::None, 0.2, [&] { ++hidden; });
    // At 0.1 of 0.2 seconds the fade is half done; the next step reaches 0.25, which ends it,
    // calls back once and hides the page.
    RunFrames(1, 0.1);
    EXPECT_TRUE(view->isShowing()) << "visible while it fades";
    RunFrames(1, 0.15);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(page->visible());
}

TEST_F(WebViews, ACloseRequestHidesTheViewUnlessItsHandlerRefuses) {
    view->Show(false, WebView::Edge::None, 0);
    // The refusal comes first because it leaves the view showing; the round that allows closing
    // hides it.
    for (const bool allow : {false, true}) {
        view->OnShouldClose = [allow] { return allow; };
        page->RequestClose();
        EXPECT_EQ(view->isShowing(), !allow);
    }
}

TEST_F(WebViews, AViewOnAnInactiveNodeShowsNothing) {
    view->Show(false, WebView::Edge::None, 0);
    ASSERT_TRUE(page->visible());
    // The view itself is not hidden, so its page comes back with the node, without another Show.
    // Both changes take effect at once, with no frame in between.
    node->SetActive(false);
    EXPECT_FALSE(page->visible());
    node->SetActive(true);
    EXPECT_TRUE(page->visible());
}

class WebViewDrawing : public RenderTest {};

TEST_F(WebViewDrawing, TheScriptedPageIsAWhitePageWithItsAddress) {
    Node* n = rt().Scene().CreateChild("Web");
    WebView* view = WebView::GetOrAdd(*n);
    view->SetFrame({20, 30, 200, 150});
    view->Load("https://example.org/privacy");
    view->Show(false, WebView::Edge::None, 0);
    const ImageData& frame = DrawScreen();
    KeepSnapshot(frame, "webview-standin");
    // In screen points from the lower-left corner the frame spans x 20..220 and y 60..210.
    EXPECT_EQ(ScreenPixel(frame, 120, 100), kWhite) << "inside the frame, below the text";
    EXPECT_EQ(ScreenPixel(frame, 5, 5), kBlack) << "outside it";
    bool grey = false;
    // Searches the strip just under the frame's top edge at 210 and stops at the first hit.
    for (int y = 185; y < 208 && !grey; ++y)
        for (int x = 24; x < 220 && !grey; ++x) {
            const Pixel p = ScreenPixel(frame, x, y);
            // Grey means equal first and third channels, darker than the white page but not black
            // like the screen around it.
            grey = p[0] < 200 && p[0] == p[2] && p[0] > 0;
        }
    EXPECT_TRUE(grey) << "the address in grey at the top";
    // The player's page as headless runs show it, for a look by eye.
    view->Load("file://" + dataPath().string() + "/quarn/web-mobile/index.html");
    KeepSnapshot(DrawScreen(), "webview-standin-player");
}

class ScreenOrientationTest : public TestApp {};

TEST_F(ScreenOrientationTest, PortraitMakesTheScreenTallAndLandscapeWide) {
    Screen::SetResolution(1920, 1080);
    struct Step {
        ScreenOrientation set;
        int width, height;
    };
    // The order matters: AutoRotation expects the tall size left by the row before it, and the
    // landscape rows then show the screen turning wide again.
    const Step steps[] = {{ScreenOrientation::Portrait, 1080, 1920},
                          {ScreenOrientation::PortraitUpsideDown, 1080, 1920},
                          {ScreenOrientation::AutoRotation, 1080, 1920},
                          {ScreenOrientation::LandscapeRight, 1920, 1080},
                          {ScreenOrientation::LandscapeLeft, 1920, 1080}};
    for (const auto& s : steps) {
        Orientation::Set(s.set);
        EXPECT_EQ(Orientation::Get(), s.set);
        EXPECT_EQ(Screen::width(), s.width) << static_cast<int>(s.set);
        EXPECT_EQ(Screen::height(), s.height) << static_cast<int>(s.set);
    }
    // Turning one direction off leaves the others allowed. AutoRotation is a mode and not a
    // direction, so the screen cannot turn to it.
    Orientation::SetAutorotate(ScreenOrientation::Portrait, false);
    EXPECT_FALSE(Orientation::CanAutorotateTo(ScreenOrientation::Portrait));
    EXPECT_TRUE(Orientation::CanAutorotateTo(ScreenOrientation::LandscapeLeft));
    EXPECT_FALSE(Orientation::CanAutorotateTo(ScreenOrientation::AutoRotation));
}

}  // namespace
