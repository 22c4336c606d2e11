/*
 * Loads real web pages in the desktop engine and checks the way between page and app: finished and
 * failed loads, script answers, and messages sent by a custom scheme or a script bridge. The base
 * fixture makes one web view, and the derived one lays out a player folder with a book and
 * collects the messages of both channels in one list. Listeners are added before a load starts,
 * and results are awaited by running frames. The file access test then checks that the player can
 * read its own folder and nothing above it.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <vector>
#include <optional>
#include <string>

#include "DevServerProcess.h"
#include "LocalServerReading.h"
#include "folimo/BuildPaths.h"
#include "platform/RenderTestScene.h"
#include "platform/files/Files.h"
#include "platform/runtime/Runtime.h"
#include "platform/webview/WebView.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {

// A loopback port nothing listens on (the low ones are refused by the engine before any connection).
int FreePort() {
    // The port stays 0 in the bind call, so the system picks a free one, and getsockname reads
    // which it was. Closing the socket leaves that port without a listener, so a connection to it
    // is refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
                    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0;
    ::close(fd);
    // Ports are kept in network byte order and are turned back here; 0 means that the bind or the
    // query failed.
    return ok ? ntohs(a.sin_port) : 0;
}

// The desktop runner's real pages against the local server. They need an X server: the test
// command runs the tests under one and says so (FOLIMO_REQUIRE_X), and then its absence fails.
class WebKitPage : public test::TestApp {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.Log();
        test::InstallRealPages(rt());
        // A skip or a fatal failure inside the installer returns from the installer alone, so its
        // outcome has to be looked up before a view is made.
        if (IsSkipped() || HasFatalFailure()) return;
        view = WebView::GetOrAdd(*rt().Scene().CreateChild("Web"));
        view->SetFrame({0, 0, 800, 600});
        view->Show(false, WebView::Edge::None, 0);
    }
    // Runs before the fixture's members are destroyed, so the pages are shut down while the server
    // and the message list still exist.
    void TearDown() override { Shutdown(); }

    // Frames until done says so, or false after a while of wall time.
    bool RunUntil(const std::function<bool()>& done) { return RunFramesUntil(done, 30); }

    devserver::DevServerProcess server;
    // Stays null when SetUp stops early. The component belongs to the scene's node, so the fixture
    // does not delete it.
    WebView* view = nullptr;
};

TEST_F(WebKitPage, TheLocalPrivacyPageLoadsAndAnswersAScript) {
    std::string finished;
    // Added before the load, since a quick page could otherwise finish unheard.
    view->OnPageFinished.AddListener([&](const std::string& url) { finished = url; });
    const std::string url = server.Url("/static/qevbookprivacy/index.html");
    view->Load(url);
    ASSERT_TRUE(RunUntil([&] { return !finished.empty(); })) << "the page never reported loaded";
    EXPECT_EQ(finished, url);

    // The outer optional tells whether the script has answered, the inner one whether the answer
    // holds a value.
    std::optional<std::optional<std::string>> title;
    view->EvaluateJavaScript("document.title", [&](std::optional<std::string> v) { title = std::move(v); });
    ASSERT_TRUE(RunUntil([&] { return title.has_value(); }));
    EXPECT_EQ(*title, std::optional<std::string>("Privacy policy"));
}

TEST_F(WebKitPage, ANavigationToARegisteredSchemeIsAMessageAndAFailedLoadAnError) {
    std::string finished;
    view->OnPageFinished.AddListener([&](const std::string& url) { finished = url; });
    std::optional<WebViewMessage> message;
    view->OnMessageReceived.AddListener([&](const WebViewMessage& m) { message = m; });
    // The scheme must be known to the view before the page navigates to it; otherwise the address
    // would be treated as an ordinary one.
    view->AddUrlScheme("folimotest");
    view->Load(server.Url("/service/index.html"));
    ASSERT_TRUE(RunUntil([&] { return !finished.empty(); }));
    // The closing 1 gives the script a plain number as its value instead of the assigned address.
    // In the message, "ready" becomes the path and "a%20b" is decoded to "a b".
    view->EvaluateJavaScript("location.href = 'folimotest://ready?page=3&name=a%20b'; 1");
    ASSERT_TRUE(RunUntil([&] { return message.has_value(); })) << "the navigation never arrived as a message";
    EXPECT_EQ(message->path, "ready");
    EXPECT_EQ(message->args, (std::map<std::string, std::string>{{"page", "3"}, {"name", "a b"}}));

    std::optional<int> error;
    view->OnPageErrorReceived.AddListener([&](int code, const std::string&) { error = code; });
    // The freed port makes the failure a refused connection on this machine, so the test needs no
    // outside network to get an error.
    view->Load("http://127.0.0.1:" + std::to_string(FreePort()) + "/nothing-listens-here");
    EXPECT_TRUE(RunUntil([&] { return error.has_value(); })) << "a refused connection reports a load error";
}

// The sample player, installed as the app installs it: the page in P/quarn/web-mobile and a
// book in its assets folder, loaded from the folder with the player's settings.
class SamplePlayer : public WebKitPage {
protected:
    void SetUp() override {
        WebKitPage::SetUp();
        // Repeats the check of the base class, because a return there does not end this method.
        if (IsSkipped() || HasFatalFailure()) return;
        namespace fs = std::filesystem;
        const fs::path built = fs::path(FOLIMO_BINARY_DIR) / "tools" / "devserver";
        // Creates the player's folder along with assets, so both copies below have a place to go.
        Files::CreateDirectories(root() / "assets");
        fs::copy(built / "player" / "quarn-player-1", root(), fs::copy_options::recursive);
        // The copy is named "moonboat" because the start script passes that as picturebookId,
        // while the source folder carries a version suffix.
        fs::copy(built / "fixtures" / "sources" / "books" / "moonboat-1", root() / "assets" / "moonboat",
                 fs::copy_options::recursive);
        // Lies two levels above the player's folder, so it is what "../../secret.txt" reaches from
        // the page.
        Files::WriteText(dataPath() / "secret.txt", "outside");

        WebViewSettings settings;
        settings.inlineMediaPlayback = settings.mediaAutoplay = true;
        settings.universalAccessFromFileUrls = true;
        // File access is switched on broadly and then bounded by fileRoot; the access test depends
        // on that bound holding.
        settings.fileAccess = settings.fileAccessFromFileUrls = true;
        settings.fileRoot = root();
        settings.background = Color::black();
        view->ApplySettings(settings);
        view->OnMessageReceived.AddListener([this](const WebViewMessage& m) { heard.push_back(m); });
        // Bridge text is turned into the same message type and put in the same list, so the tests
        // need not know the channel. Text that does not parse as a message is dropped.
        view->OnBridgeTextReceived.AddListener([this](const std::string& text) {
            if (auto m = WebViewMessage::FromBridgeText(text, scheme)) heard.push_back(*m);
        });
    }

    std::filesystem::path root() const { return dataPath() / "quarn" / "web-mobile"; }
    std::string PageUrl() const { return "file://" + (root() / "index.html").string(); }

    // Loads the page and runs the start script once it has loaded.
    void Open(const std::string& lang) {
        // The page learns its book, language and start page from these globals, which stand in for
        // what the app would set. needLoadBook comes with them, so the book loads from the files
        // copied in SetUp.
        const std::string start = "window.picturebookId = \"moonboat\"; window.bookName = \"月亮船\"; "
                                  "window.bookCode = \"FB2001\"; window.appVersion = \"1.0.0\"; "
                                  "window.appRootPath = \"" + dataPath().string() + "\"; window.needLoadBook = true; "
                                  "window.lang = \"" + lang + "\"; window.jumpPage = 0; window.favoriteStatus = 0;";
        // The script is captured by value because the listener runs long after this call has
        // returned.
        view->OnPageFinished.AddListener([this, start](const std::string&) { view->EvaluateJavaScript(start); });
        view->Load(PageUrl());
    }
    bool Heard(const std::string& name) {
        // The whole list is searched, so a message that arrived before this call counts too. Tests
        // that open the page again must empty the list first.
        return RunUntil([&] {
            for (const auto& m : heard)
                if (m.path == name) return true;
            return false;
        });
    }
    std::optional<std::string> Evaluate(const std::string& script) {
        std::optional<std::optional<std::string>> answer;
        view->EvaluateJavaScript(script, [&](std::optional<std::string> v) { answer = std::move(v); });
        // An empty result means either no answer in time or an answer without a value; a caller
        // cannot tell the two apart.
        if (!RunUntil([&] { return answer.has_value(); })) return std::nullopt;
        return *answer;
    }

    // The same setting is used to register the channel and to parse bridge text, so the two cannot
    // drift apart.
    const std::string scheme = rt().settings().GetString("player_scheme");
    std::vector<WebViewMessage> heard;
};

TEST_F(SamplePlayer, ThePageIsReadyTurnsPagesAndReportsItsExitByEitherChannel) {
    for (const bool bridge : {false, true}) {
        SCOPED_TRACE(bridge ? "script bridge" : "scheme navigation");
        // One view and one list serve both rounds; a "ready" left from the first would end the
        // wait of the second too early.
        heard.clear();
        if (bridge) view->AddScriptBridge(scheme);
        else view->AddUrlScheme(scheme);
        Open("English");
        ASSERT_TRUE(Heard("ready")) << "the page never said it was ready";
        // Two clicks lead from page 1 to pages 2 and 3, which gives the two turns expected below
        // and page 3 in the exit message.
        Evaluate("document.getElementById('next').click(); document.getElementById('next').click(); 1");
        Evaluate("document.getElementById('close').click(); 1");
        ASSERT_TRUE(Heard("exit"));
        std::vector<std::string> turns;
        for (const auto& m : heard)
            if (m.path == "amplitude") turns.push_back(m.args.at("event") + " " + m.args.at("data"));
        EXPECT_EQ(turns, (std::vector<std::string>{R"(Turn Page {"page":2})", R"(Turn Page {"page":3})"}));
        // Exit must be the last message, so a page turn reported after it would fail here.
        const WebViewMessage& exit = heard.back();
        EXPECT_EQ(exit.path, "exit");
        EXPECT_EQ(exit.args.at("page"), "3");
        // The clicks have to follow "ready" within a second for this to be 0.
        EXPECT_EQ(exit.args.at("time"), "0") << "whole seconds since ready";
    }
}

TEST_F(SamplePlayer, FileAccessStaysInsideThePlayersFolder) {
    view->AddUrlScheme(scheme);
    Open("Chinese");
    ASSERT_TRUE(Heard("ready"));
    // The request is synchronous, so its text is the value of the script. A blocked read may
    // throw, and the catch turns that into an empty string.
    const auto read = [&](const std::string& url) {
        return Evaluate("(function () { try { var r = new XMLHttpRequest(); r.open('GET', '" + url +
                        "', false); r.send(); return r.responseText; } catch (e) { return ''; } })()");
    };
    // An opening brace is enough to show that the story's JSON was read, without tying the test to
    // its content.
    EXPECT_TRUE(read("assets/moonboat/story.json").value_or("").starts_with("{")) << "inside: readable";
    // A blocked read ends with nothing, thrown or empty, as the engine chooses.
    EXPECT_EQ(read("file://" + (dataPath() / "secret.txt").string()), "") << "outside: refused";
    // The path is relative to the page's folder: up from web-mobile, up from quarn, and into the
    // data folder.
    EXPECT_EQ(read("../../secret.txt"), "") << "climbing out: refused";

    // The page sends nothing once another document is on top, even one of its own folder.
    Evaluate("location.href = 'player.css'; 1");
    // The location is asked again until it changes, because the script that starts a navigation
    // returns before the new document is in place.
    ASSERT_TRUE(RunUntil([&] { return Evaluate("location.pathname").value_or("").ends_with("player.css"); }));
    heard.clear();
    Evaluate("location.href = '" + scheme + "://exit?page=1&time=1'; 1");
    // The condition is never true, so the frames run for the full half second; that nothing
    // arrives can only be shown by giving it time.
    RunFramesUntil([] { return false; }, 0.5);
    EXPECT_TRUE(heard.empty()) << "a message from another document was taken";

    std::optional<int> error;
    view->OnPageErrorReceived.AddListener([&](int code, const std::string&) { error = code; });
    // Unlike the reads above, this asks the view itself to open the outside file, and the refusal
    // must come back as an error.
    view->Load("file://" + (dataPath() / "secret.txt").string());
    EXPECT_TRUE(RunUntil([&] { return error.has_value(); })) << "a file outside the folder does not load";
}

// The page as the renderer draws it from its picture, in both languages, for a look by eye.
TEST_F(SamplePlayer, ThePageIsDrawnFromItsOwnPictureInEitherLanguage) {
    // The screen gets the same size as the view's frame in SetUp, so screen pixels and page pixels
    // match one to one.
    Screen::SetResolution(800, 600);
    view->AddUrlScheme(scheme);
    for (const std::string lang : {"English", "Chinese"}) {
        SCOPED_TRACE(lang);
        heard.clear();
        Open(lang);
        ASSERT_TRUE(Heard("ready"));
        const std::string expected = lang == "English" ? "Page 1 of 5" : "第 1 页，共 5 页";
        // The counter's text shows that the language in the start script was in force when the
        // book loaded.
        EXPECT_EQ(Evaluate("document.getElementById('count').textContent"), expected);
        // A picture taken after the book's first page has been drawn.
        RunFramesUntil([] { return false; }, 1.0);
        // The picture arrives some frames after the page does, so there may be nothing to draw
        // before this.
        ASSERT_TRUE(RunUntil([&] { return view->page()->picture() != nullptr; }));
        RunFramesUntil([] { return false; }, 0.5);
        const ImageData& frame = test::DrawScreen();
        // Kept before the pixel checks, so the picture is there to look at when they fail.
        test::KeepSnapshot(frame, "player-page-" + lang);
        EXPECT_EQ(test::ScreenPixel(frame, 400, 590), test::kBlack) << "the player's black background, not a box";
        // The rectangle holds 600 x 350 = 210000 pixels, so a little under five percent of them
        // differing from black is enough. That leaves room for changes in the book's art.
        EXPECT_GT(test::CountUnlike(frame, test::kBlack, 100, 150, 700, 500), 10000) << "the page's picture is drawn";
    }
}

}  // namespace
