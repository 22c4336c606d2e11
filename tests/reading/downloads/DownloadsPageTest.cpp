/*
 * Drives the downloads tab of the settings panel through taps and events, then checks what it
 * shows, stores and asks of the host. The usual path is that Store writes the record list, Open
 * brings up the panel and lets the tab build its tiles, and Select or TapPage act on them. Results
 * are read from the page's tiles, the stored list, folders on disk and the calls kept by
 * hostDouble. Records have to be stored before the page opens, or be followed by a DownloadEnd
 * event, for the tiles to match them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "accounts/settings/SettingsPanelUI.h"
#include "accounts/settings/ToggleTitle.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/records/NewBookMarker.h"
#include "framework/storage/LocalDataMgr.h"
#include "framework/ui/ClassExtent.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/startup/RequestUtil.h"
#include "platform/RenderTestScene.h"
#include "platform/files/Files.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTest.h"
#include "reading/QuarnPlayerApp.h"
#include "reading/downloads/DownloadBookUI.h"
#include "reading/downloads/DownloadsUI.h"
#include "reading/tiles/TileTestScene.h"
#include "shell/analytics/ExhibitionMgr.h"
#include "shell/app/BrenvikAppSetting.h"
#include "support/HostBridgeDouble.h"

using namespace folimo;
using namespace folimo::test;

namespace fs = std::filesystem;

namespace {

constexpr const char* kRecommend = "/api/pb/read/finish/recommend";
constexpr const char* kConfirm = "Dialog/Buttons/LeftBtn";

// The record has no story name and its last flag is false. Deleting such a book is expected to
// reach the host, as DeleteBook(Y,Mirel Y) for code Y.
DownLoadBook Mirel(const std::string& code) { return {"https://covers.test/" + code + ".png", code, "Mirel " + code, std::nullopt, false}; }
// The story is the name of the book's folder below assets, so deleting OwnMade("X", "xstory") must
// take assets/xstory away.
DownLoadBook OwnMade(const std::string& code, const std::string& story) {
    return {"https://covers.test/" + code + ".png", code, "Own " + code, story, true};
}

// The settings panel on its Download tab over scripted answers and a host double.
class DownloadsPage : public QuarnPlayerApp {
protected:
    // The host double goes in before a page opens, so the storage question asked on opening is
    // already counted. The recommend address gets an empty list because opening a book posts to
    // it.
    DownloadsPage() {
        LocaliZationMgr::Init();
        LocaliZationMgr::SetLanguage(LanguageTypeVorn::English);
        BrenvikBook::Instance()->SetSdkLogicImplement(&hostDouble);
        Answer(kRecommend, Ok(R"({"pictureBookList":[]})"), HttpMethod::Post);
        // Counts sends, not books: deleting two books in one go must leave deleteSends at 1.
        BrenvikEventManager::Instance().RegisterEventMessage(
            BrenvikEventName::DeleteDownloadBooks, BrenvikEventHandle::Anonymous([this](const EventParamsPtr&) { ++deleteSends; }));
    }
    // Members are destroyed after this body, so the singleton has to let go of hostDouble here;
    // otherwise it would keep a pointer to a dead object while the base class shuts down.
    ~DownloadsPage() override {
        if (BrenvikBook* book = BrenvikBook::Instance()) book->SetSdkLogicImplement(nullptr);
    }

    // The download list file and its copy in memory, oldest first.
    static void Store(const std::vector<DownLoadBook>& records) { LocalDataMgr::Instance().WriteDownLoadBookList(records); }
    // Keeps the stored order, which is the reverse of what Shown returns. A record without a code
    // appears as an empty string, so it still counts in a comparison.
    static std::vector<std::string> StoredCodes() {
        std::vector<std::string> codes;
        for (const auto& r : LocalDataMgr::Instance().ReadDownloadBookList()) codes.push_back(r.bookCode.value_or(""));
        return codes;
    }

    // The ToggleTitle argument picks the Download tab, and two frames pass before the page is
    // looked up. The result can be null, so tests assert on it before using it.
    DownloadsUI* Open() {
        ClassExtent::openUI(nullptr, UILayoutConstants::SettingsPanelUIPath, UILayoutConstants::SettingsPanelUIName,
                            std::make_shared<ToggleTitle>(static_cast<int>(SettingTogTypes::Download)));
        RunFrames(2);
        return DownloadsUI::Instance();
    }
    // Null when the panel is not on the UI stack or has another type. Callers use the result
    // unchecked, so call this only between Open and BackBtnClick.
    static SettingsPanelUI* Settings() {
        return dynamic_cast<SettingsPanelUI*>(UIManager::Instance()->FindUIByUiStack(UILayoutConstants::SettingsPanelUIName));
    }
    // A null tile is listed as (gone) and not skipped, so a leftover entry makes the comparison
    // fail with a readable list.
    static std::vector<std::string> Shown(const DownloadsUI& page) {
        std::vector<std::string> codes;
        for (const auto& tile : page._downloadBooks) codes.push_back(tile ? tile->bookCode : "(gone)");
        return codes;
    }
    // The page keeps ownership of the tile. Look it up again after a delete or a DownloadEnd,
    // because the page's list changes then.
    static DownloadBookUI* Tile(const DownloadsUI& page, const std::string& code) {
        for (const auto& tile : page._downloadBooks)
            if (tile && tile->bookCode == code) return tile.get();
        return nullptr;
    }
    // Taps the tile's selection toggle as a finger would.
    bool Select(const DownloadsUI& page, const std::string& code) {
        // A frame passes first, so the lookup sees the page after its pending frame work. A
        // missing tile gives false, which the caller's ASSERT_TRUE reports.
        RunFrames(1);
        DownloadBookUI* tile = Tile(page, code);
        return tile && ui::Tap(*tile->SelectToggle()->node());
    }
    // The path is relative to the page's own node. An unknown path gives false, just like a tap
    // that fails.
    bool TapPage(const DownloadsUI& page, std::string_view path) {
        RunFrames(1);
        const Node* node = page.node()->Find(path);
        return node && ui::Tap(*node);
    }
    // Follows tile order, newest first: with A, B and C stored and all selected, the result is C,
    // B, A.
    static std::vector<std::string> Selected(const DownloadsUI& page) {
        std::vector<std::string> codes;
        for (const auto& tile : page._downloadBooks)
            if (tile && tile->IsSelected()) codes.push_back(tile->bookCode);
        return codes;
    }
    // A page without the button counts as disabled.
    static bool DeleteEnabled(const DownloadsUI& page) { return page.delete_ && page.delete_->interactable(); }
    // Matches the start of a recorded call, so a test can fix the leading arguments and leave the
    // rest open, as "StartReader(Mirel Y,Y," does.
    int HostCalls(std::string_view prefix) const {
        return static_cast<int>(std::ranges::count_if(hostDouble.calls, [prefix](const std::string& c) { return c.starts_with(prefix); }));
    }
    // Unlike HostCalls, this compares the whole path, so a longer address with the same beginning
    // is not counted.
    int Posted(std::string_view path) const {
        return static_cast<int>(std::ranges::count(Paths(), std::string(path)));
    }
    bool DialogOpen() const { return UIManager::Instance()->FindUIByUiStack(UILayoutConstants::CommonSingleOkTipName) != nullptr; }

    HostBridgeDouble hostDouble;
    int deleteSends = 0;
};

// Three books fill one row; eleven need three, holding 5, 5 and 1.
TEST_F(DownloadsPage, ShowsTheNewestFirstInRowsOfFive) {
    struct Case {
        int records;
        int rows;
    };
    for (const Case c : {Case{3, 1}, Case{11, 3}}) {
        SCOPED_TRACE(c.records);
        std::vector<DownLoadBook> records;
        std::vector<std::string> newestFirst;
        for (int i = 0; i < c.records; ++i) {
            records.push_back(Mirel("B" + std::to_string(i)));
            // Inserting at the front reverses the stored order: for three records the expected
            // tiles are B2, B1, B0.
            newestFirst.insert(newestFirst.begin(), "B" + std::to_string(i));
        }
        Store(records);
        DownloadsUI* page = Open();
        ASSERT_NE(page, nullptr) << log.All();
        EXPECT_EQ(Shown(*page), newestFirst);
        EXPECT_TRUE(page->download->activeSelf());
        EXPECT_FALSE(page->empty->activeSelf());
        const auto* grid = page->parent->node()->GetComponent<GridLayoutGroup>();
        ASSERT_NE(grid, nullptr);
        const Vector2 size = page->parent->sizeDelta();
        EXPECT_DOUBLE_EQ(size.x, 1035);
        // The content height grows with the rows, not the books: eleven books give 3 * (spacing.y
        // + 232) plus both paddings, while three books give that sum with a factor of 1.
        EXPECT_DOUBLE_EQ(size.y, c.rows * (grid->spacing.y + 232) + grid->padding.top + grid->padding.bottom);
        EXPECT_FALSE(DeleteEnabled(*page)) << "nothing selected yet";
        // The page name depends on what triggered the report, so this check has to stay before the
        // drag, which changes the name to "download".
        EXPECT_EQ(ExhibitionMgr::Instance().page, "My Books") << "impressions after the build";
        ui::Drag(*page->scrollview->node(), {0, 0}, {0, 120}, 6);
        EXPECT_EQ(ExhibitionMgr::Instance().page, "download") << "and after a drag";
        // Closes the panel, so the next case opens a new one over its own records.
        Settings()->BackBtnClick();
        RunFrames(1);
    }
}

TEST_F(DownloadsPage, WithNoBookOnlyTheEmptyStateShows) {
    DownloadsUI* page = Open();
    ASSERT_NE(page, nullptr) << log.All();
    EXPECT_TRUE(page->empty->activeSelf());
    EXPECT_FALSE(page->download->activeSelf());
    EXPECT_TRUE(page->_downloadBooks.empty());
    EXPECT_FALSE(DeleteEnabled(*page));
    // The tap itself must succeed, or the check after it would pass without select all having run.
    ASSERT_TRUE(TapPage(*page, "Header/SelectAllBtn"));
    EXPECT_FALSE(DeleteEnabled(*page)) << "select all with no book selects nothing";
}

TEST_F(DownloadsPage, SelectAllTogglesAndDeleteFollowsTheSelection) {
    Store({Mirel("A"), Mirel("B"), Mirel("C")});
    DownloadsUI* page = Open();
    ASSERT_NE(page, nullptr);

    // No selection exists yet, so this tap must not lead to the confirm dialog. The frame after it
    // gives a dialog time to appear.
    ASSERT_TRUE(TapPage(*page, "Header/DeleteBtn"));
    RunFrames(1);
    EXPECT_FALSE(DialogOpen()) << "nothing selected: no question";

    ASSERT_TRUE(Select(*page, "B"));
    EXPECT_EQ(Selected(*page), std::vector<std::string>{"B"});
    EXPECT_TRUE(DeleteEnabled(*page));
    // Select all looks at the whole list: with only B chosen it adds the others, and the second
    // tap, with none left unselected, clears them.
    ASSERT_TRUE(TapPage(*page, "Header/SelectAllBtn"));
    EXPECT_EQ(Selected(*page), (std::vector<std::string>{"C", "B", "A"})) << "one unselected: all are selected";
    EXPECT_TRUE(DeleteEnabled(*page));
    ASSERT_TRUE(TapPage(*page, "Header/SelectAllBtn"));
    EXPECT_TRUE(Selected(*page).empty()) << "all selected: all are cleared";
    EXPECT_FALSE(DeleteEnabled(*page));
    ASSERT_TRUE(Select(*page, "A"));
    ASSERT_TRUE(Select(*page, "A"));
    EXPECT_FALSE(DeleteEnabled(*page)) << "switched on and off again";
}

// A download that ends while books are selected puts the new book first: the selection stays
// with the books the user chose, so the delete takes those.
TEST_F(DownloadsPage, ASelectionStaysWithItsBookWhenADownloadEnds) {
    Store({Mirel("A"), Mirel("B")});
    DownloadsUI* page = Open();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Select(*page, "B"));
    // The new list must be in storage before the event goes out, because the page rebuilds from it
    // while the event is being sent; no frame runs before the checks. B moves from first to second
    // place here, so a selection kept by position would land on N.
    Store({Mirel("A"), Mirel("B"), Mirel("N")});
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::DownloadEnd,
                                                     std::make_shared<CommonStringDataEventParams>("N"));
    EXPECT_EQ(Shown(*page), (std::vector<std::string>{"N", "B", "A"}));
    EXPECT_EQ(Selected(*page), std::vector<std::string>{"B"});
    EXPECT_TRUE(DeleteEnabled(*page));
}

// Covers both kinds of book in one delete: X has a folder on disk, Y belongs to the host, and Z
// stays unselected to show that nothing else is touched.
TEST_F(DownloadsPage, DeletingRemovesRecordsFilesAndTellsEveryTile) {
    const fs::path assets = dataPath() / "quarn/web-mobile/assets";
    for (const char* story : {"xstory", "zstory"})
        ASSERT_TRUE(Files::CreateDirectories(assets / story) && Files::WriteText(assets / story / "story.json", "{}"));
    Store({OwnMade("X", "xstory"), Mirel("Y"), OwnMade("Z", "zstory")});
    DownloadsUI* page = Open();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Select(*page, "X"));
    ASSERT_TRUE(Select(*page, "Y"));
    // Drops the calls made while opening, so the exact comparison below covers just the delete.
    hostDouble.calls.clear();

    ASSERT_TRUE(TapPage(*page, "Header/DeleteBtn"));
    RunFrames(1);
    auto* dialog = UIManager::Instance()->FindUIByUiStack(UILayoutConstants::CommonSingleOkTipName);
    ASSERT_NE(dialog, nullptr) << "asked first";
    EXPECT_EQ(StoredCodes(), (std::vector<std::string>{"X", "Y", "Z"})) << "nothing deleted before the answer";
    // No frame runs after this tap, so the records, folders and tiles must have changed by the
    // time it returns.
    ASSERT_TRUE(ui::Tap(*dialog->node()->Find(kConfirm)));

    EXPECT_EQ(StoredCodes(), std::vector<std::string>{"Z"});
    EXPECT_FALSE(fs::exists(assets / "xstory"));
    EXPECT_TRUE(fs::exists(assets / "zstory")) << "an unselected book stays";
    // Comparing the full list also fixes the order: the host's delete comes first, then the
    // storage question, and X does not appear.
    EXPECT_EQ(hostDouble.calls, (std::vector<std::string>{"DeleteBook(Y,Mirel Y)", "GetDeviceMemorey()"}))
        << "the host deletes the Mirel book only";
    EXPECT_EQ(deleteSends, 1);
    EXPECT_EQ(Shown(*page), std::vector<std::string>{"Z"}) << "rebuilt";
    EXPECT_FALSE(LoadBookDataMgr::Instance().CheckDownLoad("X"));
    EXPECT_FALSE(DeleteEnabled(*page));
}

// Joined to the assets folder, "../x" resolves to quarn/web-mobile/x, the folder made here. Its
// file must survive while the record is still removed, leaving the page empty.
TEST_F(DownloadsPage, AStoryNameThatLeavesTheBooksFolderDeletesNoFolder) {
    const fs::path outside = dataPath() / "quarn/web-mobile/x";
    ASSERT_TRUE(Files::CreateDirectories(outside) && Files::WriteText(outside / "keep.txt", "player file"));
    Store({OwnMade("X", "../x")});
    DownloadsUI* page = Open();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Select(*page, "X"));
    // Calls the delete directly, without the confirm dialog that the button brings up.
    page->Delete();
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
    EXPECT_TRUE(StoredCodes().empty()) << "the record goes all the same";
    EXPECT_TRUE(page->empty->activeSelf());
}

TEST_F(DownloadsPage, ATapOpensTheBookInItsReaderOncePerSecond) {
    for (std::string_view key : {RequestUtil::KAppKeyOk, RequestUtil::KReadBookCodesOk, RequestUtil::KUserReadBooksCallOk})
        RequestUtil::Instance().SetDataOk(key, true);
    Store({Mirel("Y"), OwnMade("X", "moonboat")});
    DownloadsUI* page = Open();
    ASSERT_NE(page, nullptr);

    DownloadBookUI* own = Tile(*page, "X");
    own->OnBtnClicked();
    // This second click comes in the same frame as the first, so it must be ignored: one reading
    // start and one recommend request are expected.
    own->OnBtnClicked();
    RunFrames(4);
    EXPECT_EQ(Bodies(kReadingStart), std::vector<json::Json>{json::Json({{"bookCode", "X"}})})
        << "the reading start is reported once, for two taps";
    EXPECT_NE(player(), nullptr) << "the own-made book opens in the player";
    EXPECT_EQ(LoadBookDataMgr::Instance().CurrentPage, "My Books");
    EXPECT_EQ(Posted(kRecommend), 1);
    // Moves just past the one second during which a further click is ignored.
    Advance(1.05);
    own->OnBtnClicked();
    RunFrames(2);
    EXPECT_EQ(Bodies(kReadingStart).size(), 2u) << "usable again a second later";

    DownloadBookUI* mirel = Tile(*page, "Y");
    mirel->OnBtnClicked();
    // Waits at most 60 frames for the host call and stops as soon as it arrives. If it never
    // comes, the count below fails and the test does not hang.
    for (int frame = 0; frame < 60 && HostCalls("StartReader(") == 0; ++frame) RunFrames(1);
    EXPECT_EQ(HostCalls("StartReader(Mirel Y,Y,"), 1) << "a Mirel book opens in the host's reader";
}

// The marker "1" gives A its badge and stays "1" while the page is open; leaving the tab turns it
// to "0", so the badge is gone on return.
TEST_F(DownloadsPage, TheNewBadgeShowsOnceAndTheMarkerTurnsSeen) {
    ASSERT_TRUE(NewBookMarker::Write("A", "1"));
    Store({Mirel("A"), Mirel("B")});
    DownloadsUI* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Tile(*page, "A")->newIcon->activeSelf());
    EXPECT_FALSE(Tile(*page, "B")->newIcon->activeSelf()) << "no marker: not new";
    EXPECT_EQ(NewBookMarker::Read("A"), "1") << "seen only once left";

    ASSERT_TRUE(ui::Tap(*Settings()->node()->Find("Panel/Tabs/SettingsTab")));
    EXPECT_FALSE(page->node()->activeInHierarchy());
    EXPECT_EQ(NewBookMarker::Read("A"), "0");
    // The test wrote no marker for B, yet it must read "0" as well once the tab has been left.
    EXPECT_EQ(NewBookMarker::Read("B"), "0");
    ASSERT_TRUE(ui::Tap(*Settings()->node()->Find("Panel/Tabs/DownloadTab")));
    EXPECT_FALSE(Tile(*page, "A")->newIcon->activeSelf());
}

TEST_F(DownloadsPage, TheStorageTextsAskTheHostOnceAndFillFromItsAnswer) {
    BrenvikAppSetting::Instance().surplusMemory = "";
    Store({Mirel("A")});
    DownloadsUI* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(HostCalls("GetDeviceMemorey"), 1);
    // The test delivers the host's answer itself, and the texts must change at once, with no frame
    // in between. The later frames show that filling them does not trigger a second question.
    BrenvikBook::Instance()->SDKCallGetMemory("64GB", "12.5GB");
    EXPECT_EQ(page->totalMemory->text(), "64GB");
    EXPECT_EQ(page->surplusMemory->text(), "12.5GB");
    RunFrames(2);
    EXPECT_EQ(HostCalls("GetDeviceMemorey"), 1);
}

// A look by eye: six books (one new, two free) and the empty page, in both languages.
TEST_F(DownloadsPage, Snapshots) {
    Screen::SetResolution(1280, 720);
    const struct {
        LanguageTypeVorn language;
        const char* suffix;
    } languages[] = {{LanguageTypeVorn::English, "en"}, {LanguageTypeVorn::ChineseSimplified, "zh"}};
    // Each language opens the panel twice, empty and with six books, and closes it after each
    // picture so the next one is built afresh.
    for (const auto& l : languages) {
        LocaliZationMgr::SetLanguage(l.language);
        BrenvikAppSetting::Instance().surplusMemory = "";
        Store({});
        ASSERT_NE(Open(), nullptr);
        BrenvikBook::Instance()->SDKCallGetMemory("64GB", "12.5GB");
        RunFrames(2);
        KeepSnapshot(DrawScreen(), std::string("downloads-empty-") + l.suffix);
        Settings()->BackBtnClick();
        RunFrames(1);

        std::vector<DownLoadBook> books;
        for (int i = 0; i < 6; ++i) {
            // Odd numbers are own-made and even ones Mirel, so the free books, 1 and 4, cover one
            // of each kind.
            auto record = i % 2 ? OwnMade("S" + std::to_string(i), "story" + std::to_string(i)) : Mirel("S" + std::to_string(i));
            record.isfree = i == 1 || i == 4;
            // Puts a generated cover under the record's address before the page opens. The factor
            // 0.12 * i runs from 0 to 0.6, so the six covers differ.
            auto icon = std::make_shared<BookIcon>(*record.url);
            icon->sprite = CoverPicture(240, 320, 0.12 * i);
            LoadBookDataMgr::Instance().dicSprite[*record.url] = std::move(icon);
            books.push_back(record);
        }
        // S5 is stored last, so the badge sits on the first tile.
        ASSERT_TRUE(NewBookMarker::Write("S5", "1"));
        Store(books);
        DownloadsUI* page = Open();
        ASSERT_NE(page, nullptr);
        BrenvikBook::Instance()->SDKCallGetMemory("64GB", "12.5GB");
        ASSERT_TRUE(Select(*page, "S3"));
        // Goes past the fade-in time, so the picture is not taken halfway through it.
        Advance(LoadBookDataMgr::kFadeInSeconds + 0.1);
        KeepSnapshot(DrawScreen(), std::string("downloads-six-") + l.suffix);
        Settings()->BackBtnClick();
        RunFrames(1);
    }
}

}  // namespace
