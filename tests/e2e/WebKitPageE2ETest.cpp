#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "DevServerProcess.h"
#include "platform/runtime/Runtime.h"
#include "platform/webview/GtkWebViews.h"
#include "platform/webview/WebView.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {

// A loopback port nothing listens on (the low ones are refused by the engine before any connection).
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
                    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0;
    ::close(fd);
    return ok ? ntohs(a.sin_port) : 0;
}

// The desktop runner's real pages against the local server. They need an X server: the test
// command runs the tests under one and says so (FOLIMO_REQUIRE_X), and then its absence fails.
class WebKitPage : public test::TestApp {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.Log();
        const char* display = std::getenv("DISPLAY");
        auto pages = display && *display ? GtkWebViews::Open(nullptr) : nullptr;
        if (!pages) {
            const char* required = std::getenv("FOLIMO_REQUIRE_X");
            if (required && *required) FAIL() << "no X server for WebKitGTK, though the test command started one";
            GTEST_SKIP() << "no X server (DISPLAY unset or unusable): WebKitGTK cannot open a page";
        }
        rt().InstallService<WebViewService>(std::move(pages));
        view = WebView::GetOrAdd(*rt().Scene().CreateChild("Web"));
        view->SetFrame({0, 0, 800, 600});
        view->Show(false, WebView::Edge::None, 0);
    }
    void TearDown() override { Shutdown(); }

    // Frames until done says so, or false after a while of wall time.
    bool RunUntil(const std::function<bool()>& done) { return RunFramesUntil(done, 30); }

    devserver::DevServerProcess server;
    WebView* view = nullptr;
};

TEST_F(WebKitPage, TheLocalPrivacyPageLoadsAndAnswersAScript) {
    std::string finished;
    view->OnPageFinished.AddListener([&](const std::string& url) { finished = url; });
    const std::string url = server.Url("/static/qevbookprivacy/index.html");
    view->Load(url);
    ASSERT_TRUE(RunUntil([&] { return !finished.empty(); })) << "the page never reported loaded";
    EXPECT_EQ(finished, url);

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
    view->AddUrlScheme("folimotest");
    view->Load(server.Url("/service/index.html"));
    ASSERT_TRUE(RunUntil([&] { return !finished.empty(); }));
    view->EvaluateJavaScript("location.href = 'folimotest://ready?page=3&name=a%20b'; 1");
    ASSERT_TRUE(RunUntil([&] { return message.has_value(); })) << "the navigation never arrived as a message";
    EXPECT_EQ(message->path, "ready");
    EXPECT_EQ(message->args, (std::map<std::string, std::string>{{"page", "3"}, {"name", "a b"}}));

    std::optional<int> error;
    view->OnPageErrorReceived.AddListener([&](int code, const std::string&) { error = code; });
    view->Load("http://127.0.0.1:" + std::to_string(FreePort()) + "/nothing-listens-here");
    EXPECT_TRUE(RunUntil([&] { return error.has_value(); })) << "a refused connection reports a load error";
}

}  // namespace
