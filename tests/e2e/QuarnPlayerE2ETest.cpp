/*
 * Runs the sample player on a real web page inside the app and checks what it reports and draws.
 * SetUp() puts the player and the book on disk, Open() enters the book and waits until its page is
 * visible, and Evaluate() then plays the reader by running scripts in that page. Closing goes
 * through the page's own close button, after which QuarnWebView::instance() becomes null and the
 * server's log holds the exit report. The order matters, because Evaluate() has no answer while
 * there is no web view.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "LocalServerReading.h"
#include "engagement/guide/GuideManager.h"
#include "folimo/BuildPaths.h"
#include "framework/records/PictureBooks.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "net/download/ZipUtil.h"
#include "platform/RenderTestScene.h"
#include "platform/json/Json.h"
#include "platform/ui/Screen.h"
#include "platform/webview/WebView.h"
#include "reading/installer/QuarnBookDownloader.h"
#include "reading/player/QuarnUtil.h"
#include "reading/player/QuarnWebView.h"

using namespace folimo;
using namespace folimo::test;

namespace {

constexpr const char* kExitPath = "/api/pb/mybooks/user/reading/close";

// An own-made book read in the sample player on a real page, against the local server. The
// player and the book are unpacked from the archives the server serves, as an install leaves them.
class QuarnPlayerE2E : public LocalServerReading {
protected:
    void SetUp() override {
        LocalServerReading::SetUp();
        if (HasFatalFailure()) return;
        InstallRealPages(rt());
        // A skip or fatal failure raised inside InstallRealPages() ends just that call, so both
        // flags are checked before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        Screen::SetResolution(800, 600);
        namespace fs = std::filesystem;
        const fs::path served = fs::path(FOLIMO_BINARY_DIR) / "tools/devserver/fixtures/files";
        const fs::path player = QuarnUtil::PlayerFolder();
        ASSERT_TRUE(ZipUtil::UnzipFile((served / "player/quarn-player-1.zip").string(), player.string(), ""));
        // The book goes inside the player's own folder, so the player is unpacked first.
        ASSERT_TRUE(ZipUtil::UnzipFile((served / "books/moonboat-1.zip").string(), (player / "assets/moonboat").string(),
                                       rt().settings().GetString("book_archive_password")));
    }
    void TearDown() override { Shutdown(); }

    bool RunUntil(const std::function<bool()>& done, double seconds = 30) { return RunFramesUntil(done, seconds); }
    // The page's answer to a script, or none.
    std::optional<std::string> Evaluate(const std::string& script) {
        WebView* view = QuarnUtil::instance().webview.get();
        if (!view) return std::nullopt;
        // The outer optional says whether the callback has run, the inner one whether the script
        // gave a value. Waiting on the outer one lets a script without a value end the wait at
        // once instead of running into the timeout.
        std::optional<std::optional<std::string>> answer;
        view->EvaluateJavaScript(script, [&answer](std::optional<std::string> v) { answer = std::move(v); });
        if (!RunUntil([&answer] { return answer.has_value(); })) return std::nullopt;
        return *answer;
    }
    // Opens moonboat and waits for its page to be seen.
    bool Open() {
        auto book = std::make_shared<PictureBooks>();
        book->bookCode = "FB2001";
        book->bookName = "月亮船";
        book->storyName = "moonboat";
        book->bookType = PictureBooks::BOOK_TYPE_BRENVIK;
        QuarnBookDownloader::EnterBook(book);
        // Ready: the wait panel is gone and the page is seen.
        return RunUntil([] {
            // Fetched again on each poll, as the view may not exist yet in the first frames; a
            // null view just keeps the wait going.
            const WebView* view = QuarnUtil::instance().webview.get();
            return QuarnWebView::instance() && !UIManager::Instance()->CheckOpen(UILayoutConstants::OpenBookWaitTipUIName) &&
                   view && view->displayedAlpha() == 1;
        });
    }
};

TEST_F(QuarnPlayerE2E, TheSamplePlayerOpensTheBookTurnsItsPagesAndReportsItsExit) {
    ASSERT_TRUE(Open()) << "the page never said it was ready\n" << log.All();
    EXPECT_EQ(Evaluate("document.getElementById('count').textContent"), "Page 1 of 5");
    // Two clicks lead from page 1 to page 3, the pageNum expected below.
    Evaluate("document.getElementById('next').click(); document.getElementById('next').click(); "
             "document.getElementById('close').click(); 1");
    ASSERT_TRUE(RunUntil([] { return QuarnWebView::instance() == nullptr; })) << "the player never closed\n" << log.All();
    ASSERT_TRUE(server.Logged(kExitPath)) << server.Log();
    const json::Json exits = Received(kExitPath);
    ASSERT_TRUE(exits.is_array() && exits.size() == 1) << exits.dump();
    EXPECT_EQ(exits[0]["bookCode"], "FB2001");
    EXPECT_EQ(exits[0]["pageNum"], 3);
    // The reading time depends on how long the run took, so the report is compared with the time
    // the downloader holds, not with a fixed number.
    EXPECT_EQ(exits[0]["readTime"], QuarnBookDownloader::GetBvBookReadTime("FB2001"));
    EXPECT_GE(QuarnBookDownloader::GetBvBookReadTime("FB2001"), 0);
}

// The player as the screen shows it, in either guide language, for a look by eye.
TEST_F(QuarnPlayerE2E, ThePlayerIsDrawnFromThePagesPictureInEitherLanguage) {
    for (const auto lang : {GuideConstant::LangType::English, GuideConstant::LangType::Chinese}) {
        const bool english = lang == GuideConstant::LangType::English;
        SCOPED_TRACE(english ? "English" : "Chinese");
        GuideManager::Instance().SetLangType(lang);
        ASSERT_TRUE(Open()) << log.All();
        EXPECT_EQ(Evaluate("document.getElementById('count').textContent"), english ? "Page 1 of 5" : "第 1 页，共 5 页");
        const WebView* view = QuarnUtil::instance().webview.get();
        ASSERT_TRUE(RunUntil([view] { return view->page()->picture() != nullptr; }));
        // The condition never holds, so this runs frames for a full second before the screen is
        // drawn; the false result is ignored.
        RunFramesUntil([] { return false; }, 1.0);
        const ImageData& frame = DrawScreen();
        KeepSnapshot(frame, std::string("quarn-player-real-") + (english ? "English" : "Chinese"));
        EXPECT_GT(CountUnlike(frame, kBlack, 100, 150, 700, 500), 10000) << "the page's picture is drawn";
        // The player must be gone before the next language, or Open() could take the old one for
        // ready.
        Evaluate("document.getElementById('close').click(); 1");
        ASSERT_TRUE(RunUntil([] { return QuarnWebView::instance() == nullptr; }));
    }
}

}  // namespace
