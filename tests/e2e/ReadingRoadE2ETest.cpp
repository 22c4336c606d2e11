#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DevServerProcess.h"
#include "GuideLanguageQuestion.h"
#include "LocalServerReading.h"
#include "engagement/settlement/SettlementPanel.h"
#include "folimo/BuildPaths.h"
#include "framework/core/LogicMgr.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "home/main/MainUI.h"
#include "net/login/LoginAccountLogic.h"
#include "net/session/UserMgr.h"
#include "net/startup/RequestUtil.h"
#include "platform/RenderTestScene.h"
#include "platform/files/Files.h"
#include "platform/host/sim/ReaderStandIn.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTest.h"
#include "platform/webview/ScriptedWebPage.h"
#include "reading/downloads/DownloadBookUI.h"
#include "reading/downloads/DownloadsUI.h"
#include "reading/player/QuarnWebView.h"
#include "reading/tiles/BookItemForSingle.h"
#include "reading/wait/bg_halfUI.h"
#include "support/RecordedAnalytics.h"

using namespace folimo;
using namespace folimo::test;

namespace {

constexpr const char* kFinishedPath = "/api/pb/operate/v4/record";

// The sample library with its two sample books' archives sent slowly, so a download is seen
// rising on the screen: the server's home reply, their addresses with a rate switch.
std::vector<std::filesystem::path> SlowBookFixtures(const TempDir& dir) {
    const std::filesystem::path source = std::filesystem::path(FOLIMO_SOURCE_ASSETS).parent_path() / "tools/devserver/fixtures";
    const std::filesystem::path built = std::filesystem::path(FOLIMO_BINARY_DIR) / "tools/devserver/fixtures";
    const std::filesystem::path home = "api/GET/home/info/all.json";
    std::string reply = Files::ReadText(source / home).value_or("");
    for (const std::string archive : {"/files/books/moonboat-1.zip", "/files/books/MB1001.zip"})
        for (auto at = reply.find(archive + "\""); at != std::string::npos; at = reply.find(archive + "\"", at))
            reply.insert(at += archive.size(), "?rate=40000");
    Files::CreateDirectories((dir.path() / home).parent_path());
    Files::WriteText(dir.path() / home, reply);
    return {dir.path(), built, source};
}

// A guest's road through the app against the local server: the home screen, a tap on a book's
// card, its download on the tile and the overlay, its reading (the player on the scripted page,
// or the simulated host's reader) and the end-of-book page.
class ReadingRoadE2E : public SimulatedHostScene {
protected:
    ReadingRoadE2E() : SimulatedHostScene({}, RuntimePlatform::Android) {}

    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.Log();
        Screen::SetResolution(1280, 720);
        for (const char* key : {"url_host", "server_url", "static_host"}) rt().mutableSettings().Set(key, server.Url(""));
        rt().mutableSettings().Set("archive_allow_loopback_http", true);
        LocaliZationMgr::Init();
        LocaliZationMgr::SetLanguage(LanguageTypeVorn::English);
        LogicMgr::Instance().GetLogicObjectByType<LoginAccountLogic>()->LoginCollect();
        RunUntil([] { return !UserMgr::Instance().UserEntity.Token.empty(); }, "the guest login");
        ClassExtent::openUI(nullptr, UILayoutConstants::WaitLoadPanelUIPath, UILayoutConstants::WaitLoadPanelUIName);
        RequestUtil::Instance().RequestData();
        RunUntil([] { return MainUI::Instance() && MainUI::Instance()->MainuiIsReady; }, "the home screen", 20);
        // A busy machine draws fewer frames: wait for the loading screen's exit itself, then the covers.
        RunUntil([] { return !ClassExtent::getPanel<UIBase>(nullptr, UILayoutConstants::WaitLoadPanelUIName); },
                 "the loading screen's exit");
        RunUntil(GuideLanguageAsked, "the guide language question");
        PassGuideLanguage();
        RunFramesUntil([] { return false; }, 1);
    }

    void RunUntil(const std::function<bool()>& done, const char* what, double seconds = 20) {
        ASSERT_TRUE(RunFramesUntil(done, seconds)) << what << " not within " << seconds << " s\n" << log.All();
    }
    static SettlementPanel* EndPage() { return ClassExtent::getPanel<SettlementPanel>(nullptr, UILayoutConstants::SettlementName); }
    static bg_halfUI* Overlay() { return MainUI::Instance()->node()->GetComponentInChildren<bg_halfUI>(); }
    // The book's card on the home screen's first page.
    BookItemForSingle* Tile(const std::string& code) {
        for (BookItemForSingle* tile : rt().Scene().GetComponentsInChildren<BookItemForSingle>())
            if (tile->_bookData && tile->_bookData->bookCode == code) return tile;
        return nullptr;
    }
    void TapTile(const BookItemForSingle& tile) {
        RunFrames(1);
        ASSERT_TRUE(ui::Tap(*tile.btn->node())) << "the card is covered";
    }

    // Taps the card of a book not on the device and records what its card and the overlay show
    // until it is downloaded.
    struct Shown {
        std::vector<std::string> tile, overlay;
    };
    Shown Download(const std::string& code) {
        Shown shown;
        BookItemForSingle* tile = Tile(code);
        EXPECT_NE(tile, nullptr) << code;
        if (!tile) return shown;
        EXPECT_FALSE(tile->isLoad);
        TapTile(*tile);
        const auto note = [](std::vector<std::string>& seen, Text* text) {
            if (text && text->node()->activeInHierarchy() && (seen.empty() || seen.back() != text->text())) seen.push_back(text->text());
        };
        const bool done = RunFramesUntil([&] {
            note(shown.tile, tile->progerss.get());
            note(shown.overlay, Overlay()->DownloadingTexg.get());
            return tile->isLoad;
        }, 90);  // a slowed transfer, and the sanitizer build on a busy machine
        EXPECT_TRUE(done) << code << " was not downloaded\n" << log.All();
        return shown;
    }
    // Percentages of "waiting N%" or "N%" texts, in order.
    static std::vector<int> Percentages(const std::vector<std::string>& texts) {
        std::vector<int> out;
        for (const std::string& t : texts)
            if (const auto space = t.find_last_of(' '); t.ends_with('%'))
                out.push_back(std::stoi(t.substr(space == std::string::npos ? 0 : space + 1)));
        return out;
    }
    static void ExpectRising(const std::vector<int>& percentages, const char* where) {
        SCOPED_TRACE(where);
        EXPECT_TRUE(std::ranges::is_sorted(percentages));
        EXPECT_TRUE(std::ranges::any_of(percentages, [](int p) { return p > 0 && p < 100; })) << "a percentage on the way";
    }
    // The end-of-book page has its answer once the report reached the server; its rewards are
    // another test's, so the page and what it stacked go at once.
    void EndPageFor(const std::string& code, const char* snapshot) {
        RunUntil([] { return EndPage() && EndPage()->settlementData; }, "the end-of-book page with its answer");
        const json::Json finished = ReceivedOn(kFinishedPath, [this](const std::function<bool()>& d) { return RunFramesUntil(d); });
        ASSERT_FALSE(finished.empty()) << finished.dump();
        EXPECT_EQ(finished.back().value("bookCode", ""), code);
        KeepSnapshot(DrawScreen(), snapshot);
        for (std::string_view panel : {UILayoutConstants::HeartAwardName, UILayoutConstants::AtlasGetUIName, UILayoutConstants::SettlementName})
            ClassExtent::closeUI(nullptr, panel, false);
        RunFrames(2);
    }
    static SimulatedHost& sim() { return static_cast<SimulatedHost&>(Runtime::Require().Service<HostService>()); }

    TempDir slowBooks;
    devserver::DevServerProcess server{SlowBookFixtures(slowBooks)};
};

TEST_F(ReadingRoadE2E, AGuestDownloadsReadsAndFinishesAnOwnMadeAndAMirelBook) {
    // The own-made book: the player and the book download, the card and the overlay follow.
    const Shown moon = Download("FB2001");
    ASSERT_FALSE(moon.tile.empty());
    EXPECT_EQ(moon.tile.front(), "waiting...");
    ExpectRising(Percentages(moon.tile), "the card");
    ExpectRising(Percentages(moon.overlay), "the overlay");
    EXPECT_EQ(Overlay()->DownloadOverText->text(), "History");
    EXPECT_TRUE(Overlay()->DownloadOverAnim->activeSelf());
    KeepSnapshot(DrawScreen(), "reading-road-1-downloaded");

    // Opened from its card, it reads in the player; the page turns its pages and ends it.
    TapTile(*Tile("FB2001"));
    RunUntil([] { return QuarnWebView::instance() && !UIManager::Instance()->CheckOpen(UILayoutConstants::OpenBookWaitTipUIName); },
             "the player, ready");
    ScriptedWebPage* page = static_cast<ScriptedWebViews&>(rt().Service<WebViewService>()).last();
    ASSERT_NE(page, nullptr);
    const std::string scheme = rt().settings().GetString("player_scheme");
    for (int turned : {1, 2, 3, 4})
        page->Send(scheme + "://amplitude?event=Turn%20Page&data=%7B%22page%22%3A" + std::to_string(turned) + "%7D");
    KeepSnapshot(DrawScreen(), "reading-road-2-player");
    page->Send(scheme + "://playEnd?time=75");
    const auto turns = std::ranges::count_if(RecordedAnalytics().events, [](const auto& e) { return e.name == "Turn Page"; });
    EXPECT_EQ(turns, 4);
    EndPageFor("FB2001", "reading-road-3-end-page");
    ASSERT_EQ(QuarnWebView::instance(), nullptr);

    // The Mirel book: downloaded from the server, unpacked by the host, read in its reader.
    const Shown mirel = Download("MB1001");
    ExpectRising(Percentages(mirel.tile), "the Mirel card");
    // A Mirel download announces no start: the overlay keeps the finished mark of the last one.
    EXPECT_TRUE(mirel.overlay.empty());
    EXPECT_TRUE(Overlay()->DownloadOverAnim->activeSelf());
    TapTile(*Tile("MB1001"));
    RunUntil([] { return sim().reader() != nullptr; }, "the host's reader");
    for (int next = 0; next < 3; ++next) {
        ASSERT_TRUE(ui::Tap(*sim().reader()->node()->Find("Next")));
        RunFrames(2);
    }
    KeepSnapshot(DrawScreen(), "reading-road-4-mirel-reader");
    ASSERT_TRUE(ui::Tap(*sim().reader()->node()->Find("Next")));
    EndPageFor("MB1001", "reading-road-5-end-page");

    // The overlay's finished mark leads to the Downloads page: both books, the newest first.
    RunFrames(1);
    ASSERT_TRUE(ui::Tap(*Overlay()->DownloadOverAnim.get()));
    RunFrames(2);
    DownloadsUI* downloads = DownloadsUI::Instance();
    ASSERT_NE(downloads, nullptr);
    ASSERT_TRUE(downloads->node()->activeInHierarchy());
    std::vector<std::string> shown;
    for (const auto& tile : downloads->_downloadBooks) shown.push_back(tile ? tile->bookCode : "");
    EXPECT_EQ(shown, (std::vector<std::string>{"MB1001", "FB2001"}));
    KeepSnapshot(DrawScreen(), "reading-road-6-downloads");

    // Deleting the own-made book takes its files and its card's downloaded mark.
    const std::filesystem::path story = dataPath() / "quarn/web-mobile/assets/moonboat";
    ASSERT_TRUE(Files::Exists(story));
    ASSERT_TRUE(ui::Tap(*downloads->_downloadBooks[1]->SelectToggle()->node()));
    RunFrames(1);
    ASSERT_TRUE(ui::Tap(*downloads->node()->Find("Header/DeleteBtn")));
    RunFrames(1);
    UIBase* question = UIManager::Instance()->FindUIByUiStack(UILayoutConstants::CommonSingleOkTipName);
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(ui::Tap(*question->node()->Find("Dialog/Buttons/LeftBtn")));
    EXPECT_FALSE(Files::Exists(story));
    shown.clear();
    for (const auto& tile : downloads->_downloadBooks) shown.push_back(tile ? tile->bookCode : "");
    EXPECT_EQ(shown, std::vector<std::string>{"MB1001"});
    ClassExtent::closeUI(nullptr, UILayoutConstants::SettingsPanelUIName, false);
    RunFrames(2);
    EXPECT_FALSE(Tile("FB2001")->isLoad);
    EXPECT_FALSE(Tile("FB2001")->down->activeSelf()) << "the card no longer shows it downloaded";
    EXPECT_TRUE(Tile("MB1001")->isLoad);
}

}  // namespace
