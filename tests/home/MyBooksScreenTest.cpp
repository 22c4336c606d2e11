/*
 * The My books panel is run here against scripted server replies, from opening and paging to
 * unliking, deleting downloads and reacting to events from other screens. A test scripts the first
 * pages with FirstPages, calls Open, then drives tiles, tabs or bus events and lets frames pass
 * with Settle so that replies arrive and tiles are built. Results are read from the tiles each
 * list holds, from the requests the HTTP double recorded and from the calls made to the host
 * double. Replies are found by exact address, so the reply for a page has to be in place before
 * the scroll or event that asks for it. The derived fixtures add favourites over four pages, a
 * downloads tab, and downloads with real folders and records on the device.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "framework/event/DownloadEventParams.h"
#include "framework/event/FeatureEventParams.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/localization/LocalizationText.h"
#include "framework/records/DownLoadBook.h"
#include "framework/storage/LocalDataMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/toast/CommonOkTip.h"
#include "home/mybooks/MyBooksLikeView.h"
#include "home/mybooks/MyBooksScrollviewDownLoad.h"
#include "home/mybooks/MyBooksTypeBtn.h"
#include "home/mybooks/MyBooksUI.h"
#include "home/mybooks/MybookNonePanel.h"
#include "home/mybooks/MybooksLogic.h"
#include "net/LoginTestApp.h"
#include "net/cache/BookIcon.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/session/UserMgr.h"
#include "platform/RenderTestScene.h"
#include "platform/json/Json.h"
#include "platform/files/Files.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTest.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/installer/QuarnPaths.h"
#include "reading/tiles/MyBooksItem.h"
#include "support/HostBridgeDouble.h"
#include "support/RecordedAnalytics.h"

using namespace folimo;
using namespace folimo::test;

namespace {

using Type = MyBooksDataCtrType;
using Codes = std::vector<std::string>;

constexpr const char* kLikeList = "/api/pb/mybooks/user/like/list";
constexpr const char* kDownloadList = "/api/pb/mybooks/user/download/list";
constexpr const char* kReadingList = "/api/pb/mybooks/user/reading/list";

// Books "M..." are a partner's, every other code is own-made.
json::Json Book(const std::string& code) {
    // Q2 alone gets ".." as its story name, so a deletion that built its path from the server's
    // data would point outside the book's own folder.
    return {{"bookCode", code}, {"bookName", "Book " + code}, {"bookType", code[0] == 'M' ? 2 : 1},
            {"storyName", code == "Q2" ? ".." : "story-" + code}};
}
// The total counts only the codes passed in, not those of other pages; the last page is told by
// totalPage. An empty list is written as page 1 of 0.
std::string Page(int pageNum, int totalPage, const Codes& codes) {
    json::Json list = json::Json::array();
    for (const auto& code : codes) list.push_back(Book(code));
    const json::Json page = {{"pageNum", pageNum}, {"pageSize", 20}, {"totalPage", totalPage},
                             {"total", static_cast<int>(codes.size())}, {"list", list}};
    return json::DumpCompact(page);
}
// Has to equal the panel's request character for character, since replies are matched and requests
// counted by this text.
std::string PagePath(const char* list, int pageNo) {
    return std::string(list) + "?pageNo=" + std::to_string(pageNo) + "&pageSize=20";
}
// Both ends are included: ('F', 18, 20) gives F18, F19, F20. A start beyond the end gives an empty
// list.
Codes Numbered(char prefix, int from, int to) {
    Codes codes;
    for (int i = from; i <= to; ++i) codes.push_back(prefix + std::to_string(i));
    return codes;
}

// The first pages of the four lists; each list's pages beyond them are answered by route.
struct FirstPages {
    // Each field holds finished JSON text, which Data pastes in unquoted; a list left alone is
    // empty.
    std::string like = Page(1, 0, {}), reading = Page(1, 0, {}), readEnd = Page(1, 0, {}), download = Page(1, 0, {});
    std::string Data() const {
        return R"({"userLikeBooks":)" + like + R"(,"userReadingBooks":)" + reading + R"(,"userReadRecordBooks":)" +
               readEnd + R"(,"userDownloadBooks":)" + download + "}";
    }
};

// Opens nothing by itself: the constructor prepares the session, the host double and the logic
// object, and each test opens the panel when its replies are ready.
class MyBooksScreen : public LoginApp {
protected:
    MyBooksScreen() {
        // A fixed size keeps layout, tap positions and snapshots the same on every run.
        Screen::SetResolution(1920, 1080);
        UserMgr::Instance().UserEntity.Token = "Bearer t1";
        // The reader is given the address of a member, so the destructor takes it away again
        // before that member is destroyed.
        BrenvikBook::Instance()->SetSdkLogicImplement(&host);
        mybooks().Init();
        // With the flag set, opening would first send the local download records; only the login
        // test wants that.
        mybooks().NeedUpLocalDownRecord = false;
    }
    ~MyBooksScreen() override {
        // The instance may be gone by now, hence the check.
        if (BrenvikBook* book = BrenvikBook::Instance()) book->SetSdkLogicImplement(nullptr);
        Shutdown();
    }
    static MybooksLogic& mybooks() { return *LogicMgr::Instance().GetLogicObjectByType<MybooksLogic>(); }
    // Null once the panel is closed, which is how tests check that it went away.
    static MyBooksUI* Panel() { return ClassExtent::getPanel<MyBooksUI>(nullptr, UILayoutConstants::MyBooksUIName); }

    // Opened on these first pages, every tile built.
    MyBooksUI* Open(const FirstPages& pages) {
        http->Replace(HttpMethod::Get, kHost + std::string("/api/pb/mybooks/list"), Ok(pages.Data()));
        ClassExtent::openUI(this, UILayoutConstants::MyBooksUIPath, UILayoutConstants::MyBooksUIName);
        Settle();
        EXPECT_NE(Panel(), nullptr) << log.All();
        return Panel();
    }
    // Answers come and tiles are built, one a frame.
    void Settle(int frames = 90) { RunFrames(frames); }

    // Takes the place of a reply already set for the page, so a failing one can be swapped for a
    // good one.
    void AnswerPage(const char* list, int pageNo, int totalPage, const Codes& codes) {
        http->Replace(HttpMethod::Get, kHost + PagePath(list, pageNo), Ok(Page(pageNo, totalPage, codes)));
    }
    // The My books requests so far, with their query.
    std::vector<std::string> MybooksPaths() const {
        std::vector<std::string> paths;
        for (const auto& p : Paths())
            if (p.starts_with("/api/pb/mybooks")) paths.push_back(p);
        return paths;
    }
    // The address is compared whole, so this suits requests without a query.
    std::vector<std::string> BodiesOf(const std::string& path) const {
        std::vector<std::string> bodies;
        for (const auto& r : http->requests())
            if (r.url == kHost + path) bodies.push_back(r.body);
        return bodies;
    }
    // The order is that of the list's own vector, which can differ from the order on screen: a
    // tile placed first on screen may be last here. Empty references are skipped.
    static Codes CodesOf(const MyBooksScrollviewBase& list) {
        Codes codes;
        for (const auto& tile : list.books)
            if (tile) codes.push_back(tile->PicBook->bookCode.value_or(""));
        return codes;
    }
    // Skips the same entries as CodesOf, so the two results line up index by index.
    static std::vector<int> PagesOf(const MyBooksScrollviewBase& list) {
        std::vector<int> pages;
        for (const auto& tile : list.books)
            if (tile) pages.push_back(tile->pageNum);
        return pages;
    }
    // The first match, or null. The pointer must not be used after the list has dropped that tile.
    static MyBooksItem* Tile(const MyBooksScrollviewBase& list, const std::string& code) {
        for (const auto& tile : list.books)
            if (tile && tile->PicBook->bookCode == code) return tile.get();
        return nullptr;
    }
    // A node that is active itself but sits under an inactive parent counts as hidden.
    static bool Shows(const Node* node) { return node && node->activeInHierarchy(); }
    template <class T>
    static bool Shows(const Ref<T>& ref) {
        // A reference to a node is used directly, while a component is asked for its node; the
        // choice is made at compile time because the two types do not offer the same calls.
        if constexpr (std::is_same_v<T, Node>)
            return Shows(ref.get());
        else
            return ref && Shows(ref->node());
    }
    static MyBooksTypeBtn* Tab(MyBooksUI& panel, Type type) {
        for (const auto& tab : panel.typeBtns)
            if (tab && tab->type == type) return tab.get();
        return nullptr;
    }
    // What the placeholder shows: "like", "nor" or "".
    static std::string Placeholder(const MyBooksUI& panel) {
        // Reached through the favourites list but read for whichever tab is open: tests find the
        // other tabs' text in this same panel.
        const MybookNonePanel& none = *panel.likeScr->NonePanel.get();
        if (Shows(none.TextLike) && Shows(none.sign)) return "like";
        if (Shows(none.TextNor) && Shows(none.sign)) return "nor";
        return "";
    }
    // Leaving quarnName empty makes a record that names no folder, as for a partner's book.
    void Record(const std::string& code, std::optional<std::string> quarnName) {
        DownLoadBook record;
        record.bookCode = code;
        record.bookName = "Book " + code;
        record.quarnName = std::move(quarnName);
        LoadBookDataMgr::Instance().DownloadBooks.push_back(record);
    }
    // Plays the part of the screens that normally send these events. Some events are sent with a
    // null payload.
    static void Send(std::string_view event, EventParamsPtr payload) {
        BrenvikEventManager::Instance().SendEventMessage(event, std::move(payload));
    }

    HostBridgeDouble host;
};

TEST_F(MyBooksScreen, OpeningShowsTheFavouritesAndBuildsEachListOneTileAFrame) {
    FirstPages pages;
    pages.like = Page(1, 3, Numbered('F', 1, 20));
    pages.reading = Page(1, 1, {"R1", "R2", "R3"});
    pages.download = Page(1, 1, {"D1", "D2"});
    // Set up by hand instead of with Open, which lets 90 frames pass and would hide the busy state
    // and the build.
    Answer("/api/pb/mybooks/list", Ok(pages.Data()));
    ClassExtent::openUI(this, UILayoutConstants::MyBooksUIPath, UILayoutConstants::MyBooksUIName);
    MyBooksUI* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->currentScrollType, Type::like);
    EXPECT_TRUE(panel->likeScr->IsUpdateing) << "busy until its first page is handled";

    // The answer comes with the next frames; then one tile of each list a frame.
    const Node* content = panel->likeScr->scrollRect->content->node();
    std::vector<std::size_t> counts;
    // 20 frames for the tiles and a few for the reply to arrive.
    for (int frame = 0; frame < 26; ++frame) {
        RunFrames(1);
        counts.push_back(content->Children().size());
    }
    // The counts are unsigned, so a drop in the number of tiles would wrap to a huge value and
    // fail here too.
    for (std::size_t i = 1; i < counts.size(); ++i) EXPECT_LE(counts[i] - counts[i - 1], 1u) << "frame " << i;
    EXPECT_EQ(counts.back(), 20u);
    EXPECT_EQ(CodesOf(*panel->likeScr.get()), Numbered('F', 1, 20));
    EXPECT_FALSE(panel->likeScr->IsUpdateing);
    EXPECT_EQ(CodesOf(*panel->ReadingScr.get()), (Codes{"R1", "R2", "R3"}));
    EXPECT_EQ(CodesOf(*panel->DownloadScr.get()), (Codes{"D1", "D2"}));
    // A single request fills all the lists; none of them asks for its own first page.
    EXPECT_EQ(MybooksPaths(), (std::vector<std::string>{"/api/pb/mybooks/list?pageNo=1&pageSize=20"}));
    // The other lists have been built by now but stay hidden until their tab is chosen.
    EXPECT_TRUE(Shows(panel->likeScr->scrollRect));
    EXPECT_FALSE(Shows(panel->ReadingScr->scrollRect));
    EXPECT_EQ(Placeholder(*panel), "");
}

TEST_F(MyBooksScreen, EachTabShowsItsListOrThePlaceholderAndLogsItsEventEveryTime) {
    FirstPages pages;
    pages.like = Page(1, 1, {"F1"});
    pages.reading = Page(1, 1, {"R1"});
    pages.download = Page(1, 1, {"D1"});
    MyBooksUI* panel = Open(pages);
    ASSERT_NE(panel, nullptr);
    struct Case {
        Type type;
        const char* event;
        const char* placeholder;
    };
    // The finished list is left empty, so its tab shows the placeholder. The favourites come twice
    // because tapping the tab already open must log its event again.
    const Case kCases[] = {{Type::reading, "Enter Reading Now", ""},
                           {Type::readEnd, "Enter Already Read", "nor"},
                           {Type::download, "Enter My Downloads", ""},
                           {Type::like, "Enter My Favorites", ""},
                           {Type::like, "Enter My Favorites", ""}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.event);
        RecordedAnalytics().events.clear();
        ASSERT_TRUE(ui::Tap(*Tab(*panel, c.type)->node()));
        EXPECT_EQ(panel->currentScrollType, c.type);
        // A list is visible only when its tab is chosen and no placeholder is expected; the
        // dereference tests for an empty string.
        for (const auto& list : panel->_scrollviews)
            EXPECT_EQ(Shows(list->scrollRect), list->scrollType == c.type && *c.placeholder == 0)
                << static_cast<int>(list->scrollType);
        for (const auto& tab : panel->typeBtns) {
            EXPECT_EQ(Shows(tab->SelObj), tab->type == c.type);
            EXPECT_EQ(Shows(tab->NorObj), tab->type != c.type);
        }
        EXPECT_EQ(Placeholder(*panel), c.placeholder);
        ASSERT_EQ(RecordedAnalytics().events.size(), 1u);
        EXPECT_EQ(RecordedAnalytics().events[0].name, c.event);
    }
}

TEST_F(MyBooksScreen, OpenedAfterALoginItSynchronisesFirstAndLaterOpeningsGoStraightToTheLists) {
    // Gives the synchronisation a book to report; its code is expected in the request body below.
    Record("D1", "story-D1");
    Answer("/api/pb/mybooks/user/download/synchro", Ok("null"), HttpMethod::Post);
    mybooks().NeedUpLocalDownRecord = true;
    ASSERT_NE(Open(FirstPages{}), nullptr);
    EXPECT_EQ(MybooksPaths(), (std::vector<std::string>{"/api/pb/mybooks/user/download/synchro",
                                                        "/api/pb/mybooks/list?pageNo=1&pageSize=20"}));
    EXPECT_EQ(BodiesOf("/api/pb/mybooks/user/download/synchro"), (std::vector<std::string>{R"(["D1"])"}));

    Panel()->BackEvent();
    Settle(5);
    ASSERT_EQ(Panel(), nullptr);
    // Forgets the first opening's requests, so the check below sees only the second one's.
    http->Clear();
    Answer("/api/pb/mybooks/list", Ok(FirstPages{}.Data()));
    // The flag is not touched in between, so a missing second synchronisation shows that the first
    // one used it up.
    ClassExtent::openUI(this, UILayoutConstants::MyBooksUIPath, UILayoutConstants::MyBooksUIName);
    Settle(10);
    EXPECT_EQ(MybooksPaths(), (std::vector<std::string>{"/api/pb/mybooks/list?pageNo=1&pageSize=20"}));
}

TEST_F(MyBooksScreen, ScrollingPastFourFifthsAsksForTheNextPageOnceAndAFailedPageIsAskedAgain) {
    FirstPages pages;
    pages.like = Page(1, 3, Numbered('F', 1, 20));
    pages.reading = Page(1, 1, {"R1"});
    MyBooksUI* panel = Open(pages);
    ASSERT_NE(panel, nullptr);
    MyBooksScrollviewBase& like = *panel->likeScr.get();
    // Counts over the whole test, so the expected values climb from 0 to 1 to 2.
    const auto asked = [this] { return static_cast<long>(std::ranges::count(MybooksPaths(), PagePath(kLikeList, 2))); };

    like.OnValueChangeEvent({0.8, 0});
    EXPECT_EQ(asked(), 0) << "exactly 0.8 does not page";
    // The delay keeps the request under way, so both scroll events below fall while the list is
    // busy.
    http->Route(HttpMethod::Get, kHost + PagePath(kLikeList, 2), ScriptedHttpClient::Answer::Reply(500, "").After(5));
    like.OnValueChangeEvent({0.81, 0});
    like.OnValueChangeEvent({0.95, 0});
    EXPECT_EQ(asked(), 1) << "not again while the page comes";
    Settle(20);
    EXPECT_EQ(CodesOf(like).size(), 20u) << "a failed page changes nothing";
    EXPECT_FALSE(like.IsUpdateing);

    AnswerPage(kLikeList, 2, 3, Numbered('F', 18, 40));  // the list moved: three books are shown already
    like.OnValueChangeEvent({0.9, 0});
    EXPECT_EQ(asked(), 2) << "the failed page is asked for again";
    Settle(40);
    // 20 tiles were shown and 23 books arrive; F18, F19 and F20 are known already and dropped,
    // which leaves 40 with none repeated.
    EXPECT_EQ(CodesOf(like), Numbered('F', 1, 40));
    EXPECT_EQ(like.currentEndPageNum, 2);

    // The reading list has one page: it never pages, and it keeps a book shown twice.
    panel->ReadingScr->OnValueChangeEvent({1, 0});
    EXPECT_EQ(std::ranges::count(MybooksPaths(), PagePath(kReadingList, 2)), 0);

    // A real drag to the end of the row reaches the same paging.
    AnswerPage(kLikeList, 3, 3, Numbered('F', 41, 45));
    // Moving the scroll position raises the change event itself, so OnValueChangeEvent is not
    // called by hand here.
    like.scrollRect->SetHorizontalNormalizedPosition(1);
    Settle(30);
    EXPECT_EQ(CodesOf(like), Numbered('F', 1, 45));
    // Page 3 of 3 has been loaded, so even the far end of the row asks for nothing more.
    like.OnValueChangeEvent({1, 0});
    EXPECT_EQ(std::ranges::count(MybooksPaths(), PagePath(kLikeList, 4)), 0) << "the last page";
}

TEST_F(MyBooksScreen, TheReadingListsKeepABookThatComesTwice) {
    FirstPages pages;
    pages.reading = Page(1, 2, {"R1", "R2"});
    MyBooksUI* panel = Open(pages);
    ASSERT_NE(panel, nullptr);
    // R2 ends the first page and starts the second, as when the server's list moves between
    // requests. The favourites would drop the repeat; this list shows it.
    AnswerPage(kReadingList, 2, 2, {"R2", "R3"});
    panel->ReadingScr->OnValueChangeEvent({0.9, 0});
    Settle(20);
    EXPECT_EQ(CodesOf(*panel->ReadingScr.get()), (Codes{"R1", "R2", "R2", "R3"}));
}

// Favourites over four pages: A (1), B (2), C (3), D (4).
class MyBooksFavourites : public MyBooksScreen {
protected:
    // Loads the pages by scrolling, as a user would, so each tile carries the page number it came
    // with.
    MyBooksUI* OpenFourPages() {
        FirstPages pages;
        pages.like = Page(1, 4, {"A1", "A2"});
        MyBooksUI* panel = Open(pages);
        if (!panel) return nullptr;
        // Indexed by page minus 2, as page 1 is part of the opening reply.
        const Codes later[] = {{"B1", "B2"}, {"C1", "C2", "C3"}, {"D1"}};
        for (int page = 2; page <= 4; ++page) {
            AnswerPage(kLikeList, page, 4, later[page - 2]);
            panel->likeScr->OnValueChangeEvent({0.9, 0});
            // The page has to be finished before the next scroll, because a busy list ignores
            // scrolling.
            Settle(10);
        }
        // Only requests made after this point are seen by the tests, which also script the replies
        // they need from here on.
        http->Clear();
        return panel;
    }
};

TEST_F(MyBooksFavourites, AnUnlikeOnPageThreeDropsItsTileAndLaterPagesThenAsksForPageThreeAgain) {
    MyBooksUI* panel = OpenFourPages();
    ASSERT_NE(panel, nullptr);
    MyBooksLikeView& like = *panel->likeScr.get();
    ASSERT_EQ(CodesOf(like), (Codes{"A1", "A2", "B1", "B2", "C1", "C2", "C3", "D1"}));
    Answer("/api/pb/mybooks/user/like/remove", Ok("null"), HttpMethod::Post);
    // The server's page 3 once C2 is gone: D1 has moved up from page 4.
    AnswerPage(kLikeList, 3, 4, {"C1", "C3", "D1"});

    MyBooksItem* tile = Tile(like, "C2");
    // C2 came with page 3, so its tile and page 4's D1 are dropped and page 3 is asked for again.
    // C1 and C3 are still shown; only D1 is added, now as a page 3 tile.
    tile->UnLikeBook();
    EXPECT_FALSE(Shows(tile->likeBtn)) << "hidden while the unlike is posted";
    tile->UnLikeBook();  // a second press while busy
    Settle(20);
    // One body only: the second press posted nothing.
    EXPECT_EQ(BodiesOf("/api/pb/mybooks/user/like/remove"), (std::vector<std::string>{R"(["C2"])"}));
    EXPECT_EQ(MybooksPaths().back(), PagePath(kLikeList, 3));
    EXPECT_EQ(CodesOf(like), (Codes{"A1", "A2", "B1", "B2", "C1", "C3", "D1"})) << "only the new code is added";
    EXPECT_EQ(PagesOf(like), (std::vector<int>{1, 1, 2, 2, 3, 3, 3}));
    // The list now ends at page 3, so the next scroll would go on with page 4.
    EXPECT_EQ(like.currentEndPageNum, 3);
    EXPECT_FALSE(like.IsUpdateing);
}

TEST_F(MyBooksFavourites, AnUnlikeFromTheEndOfBookPageActsTheSameAndALikeResetsTheList) {
    MyBooksUI* panel = OpenFourPages();
    ASSERT_NE(panel, nullptr);
    MyBooksLikeView& like = *panel->likeScr.get();
    // B1 is on page 2, so pages 3 and 4 go with it. That leaves A1, A2 and B2, and of this reply
    // only C1 is new.
    AnswerPage(kLikeList, 2, 4, {"B2", "C1"});
    // Only the event is sent; the unlike itself was posted elsewhere, so the list has to act on
    // the code in the payload.
    auto unliked = std::make_shared<UnLikeEventData>();
    unliked->success = true;
    unliked->unLikeBookCode = "B1";
    Send(BrenvikEventName::UnLikeEvent, unliked);
    Settle(20);
    EXPECT_EQ(CodesOf(like), (Codes{"A1", "A2", "B2", "C1"}));

    AnswerPage(kLikeList, 1, 4, {"N1", "A1"});
    // A new favourite can shift every page, so the list starts over from page 1 instead of
    // patching its tiles.
    Send(BrenvikEventName::PostLikeOver, nullptr);
    // Checked before any frame runs: the emptying happens while the event is being sent.
    EXPECT_TRUE(CodesOf(like).empty()) << "emptied at once";
    Settle(20);
    EXPECT_EQ(CodesOf(like), (Codes{"N1", "A1"}));
    EXPECT_EQ(like.currentEndPageNum, 1);
}

TEST_F(MyBooksFavourites, AFailedUnlikeBringsTheButtonBack) {
    MyBooksUI* panel = OpenFourPages();
    ASSERT_NE(panel, nullptr);
    MyBooksLikeView& like = *panel->likeScr.get();
    Answer("/api/pb/mybooks/user/like/remove", Code(500), HttpMethod::Post);
    MyBooksItem* tile = Tile(like, "A2");
    tile->UnLikeBook();
    Settle(10);
    EXPECT_TRUE(Shows(tile->likeBtn));
    EXPECT_FALSE(like.IsUpdateing);
    // The tile goes only after the server has agreed, so all eight are still there.
    EXPECT_EQ(CodesOf(like).size(), 8u);
}

TEST_F(MyBooksScreen, UnlikingTheOnlyFavouriteShowsTheFavouritesPlaceholder) {
    FirstPages pages;
    pages.like = Page(1, 1, {"F1"});
    MyBooksUI* panel = Open(pages);
    ASSERT_NE(panel, nullptr);
    Answer("/api/pb/mybooks/user/like/remove", Ok("null"), HttpMethod::Post);
    // The page asked for again comes back with no books and no pages, which is what brings up the
    // placeholder.
    AnswerPage(kLikeList, 1, 0, {});
    Tile(*panel->likeScr.get(), "F1")->UnLikeBook();
    Settle(10);
    EXPECT_TRUE(CodesOf(*panel->likeScr.get()).empty());
    EXPECT_EQ(Placeholder(*panel), "like");
    EXPECT_FALSE(Shows(panel->likeScr->scrollRect));
}

// The downloads list, its toggles and its two buttons.
class MyBooksDownloads : public MyBooksScreen {
protected:
    // The panel opens on the favourites, so the downloads tab is tapped to make its buttons
    // reachable for taps. Null when the panel did not open.
    MyBooksUI* OpenDownloads(const Codes& codes) {
        FirstPages pages;
        pages.download = Page(1, 1, codes);
        MyBooksUI* panel = Open(pages);
        if (panel) ui::Tap(*Tab(*panel, Type::download)->node());
        return panel;
    }
    static void SetToggles(const MyBooksScrollviewBase& list, const std::vector<bool>& on) {
        // Stops at the shorter of the two, so surplus values or tiles are left alone. Entries are
        // used unchecked; every tile must exist.
        for (std::size_t i = 0; i < on.size() && i < list.books.size(); ++i) list.books[i]->DelToggle->SetIsOn(on[i]);
    }
    static std::vector<bool> Toggles(const MyBooksScrollviewBase& list) {
        std::vector<bool> on;
        for (const auto& tile : list.books) on.push_back(tile->DelToggle->isOn());
        return on;
    }
};

TEST_F(MyBooksDownloads, SelectAllClearsAFullSelectionAndOtherwiseSelectsEverything) {
    struct Case {
        std::vector<bool> before, after;
    };
    // One toggle off is enough to make the button select everything; only a full selection is
    // cleared.
    const Case kCases[] = {{{true, true, true}, {false, false, false}},
                           {{true, false, true}, {true, true, true}},
                           {{false, false, false}, {true, true, true}}};
    MyBooksUI* panel = OpenDownloads({"D1", "D2", "D3"});
    ASSERT_NE(panel, nullptr);
    MyBooksScrollviewDownLoad& list = *panel->DownloadScr.get();
    for (const auto& c : kCases) {
        SetToggles(list, c.before);
        ASSERT_TRUE(ui::Tap(*list.selectAllBtn->node()));
        EXPECT_EQ(Toggles(list), c.after);
        // Each outcome is the same for all three toggles, so the first one tells whether anything
        // is selected.
        EXPECT_EQ(list.deleteBtn->interactable(), c.after[0]) << "the delete button follows the toggles";
    }
}

TEST_F(MyBooksDownloads, SelectAllOnAnEmptyListChangesNothing) {
    MyBooksUI* panel = OpenDownloads({});
    ASSERT_NE(panel, nullptr);
    // With no tiles there is no toggle that is off, so "all selected" would hold trivially; the
    // call must still leave the list as it was.
    panel->DownloadScr->SelectAllBtnEvent();
    EXPECT_TRUE(panel->DownloadScr->books.empty());
    EXPECT_EQ(Placeholder(*panel), "nor");
}

// Downloads over four pages; Q2 (page 2, own-made, its server story name "..") and M4
// (page 4, a partner's) are on the device and selected.
class MyBooksDeletion : public MyBooksDownloads {
protected:
    // The folder name in Q2's record can be replaced, so a test can try one that must be turned
    // down.
    MyBooksUI* OpenFourPages(std::optional<std::string> q2Folder = "folder-q2") {
        Record("Q1", "story-Q1");
        Record("Q2", q2Folder);
        // A partner's book has no folder recorded here; its deletion is expected to go through the
        // host.
        Record("M4", std::nullopt);
        // folder-q2 is the one that should go. story-Q2 would go if the name were derived from the
        // book code, and story-Q1 belongs to a book that is not selected.
        for (const char* folder : {"folder-q2", "story-Q2", "story-Q1"}) {
            Files::CreateDirectories(*QuarnPaths::BookFolder(folder));
            Files::WriteText(*QuarnPaths::BookFolder(folder) / "index.html", "book");
        }
        FirstPages pages;
        pages.download = Page(1, 4, {"M1", "Q1"});
        MyBooksUI* panel = Open(pages);
        if (!panel) return nullptr;
        ui::Tap(*Tab(*panel, Type::download)->node());
        const Codes later[] = {{"Q2"}, {"M3"}, {"M4"}};
        for (int page = 2; page <= 4; ++page) {
            AnswerPage(kDownloadList, page, 4, later[page - 2]);
            panel->DownloadScr->OnValueChangeEvent({0.9, 0});
            Settle(10);
        }
        http->Clear();
        // Drops the host calls made while opening, so only those of the deletion are compared.
        host.calls.clear();
        for (const char* code : {"Q2", "M4"}) Tile(*panel->DownloadScr.get(), code)->DelToggle->SetIsOn(true);
        return panel;
    }
    // The path is used unchecked, so pass only plain folder names that BookFolder accepts.
    static bool FolderExists(const char* name) { return Files::Exists(*QuarnPaths::BookFolder(name)); }
    // Read back through the local storage, not from the list in memory, so it shows what was
    // really saved.
    Codes Recorded() const {
        Codes codes;
        for (const auto& record : LocalDataMgr::Instance().ReadDownloadBookList()) codes.push_back(record.bookCode.value_or(""));
        return codes;
    }
    // The delete button, then the confirmation's delete.
    void ConfirmDelete(MyBooksScrollviewDownLoad& list) {
        ASSERT_TRUE(ui::Tap(*list.deleteBtn->node()));
        // The confirmation is looked up a frame after the tap.
        RunFrames(1);
        auto* tip = ClassExtent::getPanel<CommonOkTip>(nullptr, UILayoutConstants::CommonSingleOkTipName);
        ASSERT_NE(tip, nullptr);
        ASSERT_TRUE(ui::Tap(*tip->node()->Find("Dialog/Buttons/LeftBtn")));
    }
    // How often each of these events is sent from now on.
    void Count(std::initializer_list<std::string_view> events) {
        // The name is copied into each handler, since the handler is called long after this loop
        // has ended.
        for (std::string_view event : events)
            BrenvikEventManager::Instance().RegisterEventMessage(
                event, BrenvikEventHandle::Anonymous([this, name = std::string(event)](const EventParamsPtr&) { ++sent[name]; }));
    }

    // An event never sent reads as 0, because the lookup creates the entry.
    std::map<std::string, int> sent;
};

TEST_F(MyBooksDeletion, DeletingRemovesTheFilesAndRecordsThenThePagesAfterTheFirstSelected) {
    MyBooksUI* panel = OpenFourPages();
    ASSERT_NE(panel, nullptr);
    MyBooksScrollviewDownLoad& list = *panel->DownloadScr.get();
    Count({BrenvikEventName::DeleteDownloadBooks, BrenvikEventName::UpdateDownloadBookList});
    // The delay leaves time to check the busy state and the local deletion before the server has
    // answered.
    Answer("/api/pb/mybooks/user/download/remove", Ok("null").After(10), HttpMethod::Post);
    // The server's page 2 without the two deleted books, which leaves three pages in all.
    AnswerPage(kDownloadList, 2, 3, {"M3"});
    ConfirmDelete(list);

    EXPECT_FALSE(list.deleteBtn->interactable());
    EXPECT_FALSE(list.selectAllBtn->interactable());
    // The tiles are locked too, so the selection cannot change while the report is under way.
    EXPECT_FALSE(Tile(list, "M1")->DelToggle->interactable());
    EXPECT_FALSE(FolderExists("folder-q2")) << "the folder its record names";
    EXPECT_TRUE(FolderExists("story-Q2")) << "never the server's story name";
    EXPECT_TRUE(FolderExists("story-Q1"));
    // M4 goes through the host, while Q2, being own-made, is removed from disk without a host
    // call. The free memory is asked for once, after the deletion.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"DeleteBook(M4,Book M4)", "GetDeviceMemorey()"}));
    // The saved records have changed already, with the server's answer still to come.
    EXPECT_EQ(Recorded(), (Codes{"Q1"}));
    EXPECT_EQ(sent[std::string(BrenvikEventName::DeleteDownloadBooks)], 1);
    EXPECT_EQ(sent[std::string(BrenvikEventName::UpdateDownloadBookList)], 2) << "the list file, once per book";
    // Both books go in one report, in list order.
    EXPECT_EQ(BodiesOf("/api/pb/mybooks/user/download/remove"), (std::vector<std::string>{R"(["Q2","M4"])"}));

    Settle(30);
    // Q2 on page 2 is the first selected book, so everything from page 2 on is fetched again while
    // page 1 stays.
    EXPECT_EQ(MybooksPaths().back(), PagePath(kDownloadList, 2));
    EXPECT_EQ(CodesOf(list), (Codes{"M1", "Q1", "M3"}));
    EXPECT_EQ(PagesOf(list), (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(list.currentEndPageNum, 2);
    EXPECT_TRUE(list.selectAllBtn->interactable());
    EXPECT_FALSE(list.deleteBtn->interactable()) << "nothing selected now";
    EXPECT_TRUE(Tile(list, "M1")->DelToggle->interactable());
    EXPECT_FALSE(list.IsUpdateing);
}

TEST_F(MyBooksDeletion, AReportThatFailsOrStallsBringsTheControlsBackAndASecondTrySendsOnlyTheReport) {
    struct Case {
        const char* name;
        ScriptedHttpClient::Answer answer;
        double wait;
    };
    // The waits are in seconds: a refusal arrives at once, while 125 s is long enough for the
    // silent request to be given up.
    const Case kCases[] = {{"refused", Code(500), 1}, {"stalled", ScriptedHttpClient::Answer::NoAnswer(), 125}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MyBooksUI* panel = OpenFourPages();
        ASSERT_NE(panel, nullptr);
        MyBooksScrollviewDownLoad& list = *panel->DownloadScr.get();
        Answer("/api/pb/mybooks/user/download/remove", c.answer, HttpMethod::Post);
        ConfirmDelete(list);
        Advance(c.wait);
        EXPECT_TRUE(list.deleteBtn->interactable());
        EXPECT_TRUE(list.selectAllBtn->interactable());
        // The files are gone by now, but the tiles follow the server's list, so they stay until a
        // report succeeds.
        EXPECT_EQ(CodesOf(list), (Codes{"M1", "Q1", "Q2", "M3", "M4"})) << "tiles kept";
        // The selection survives, so the second try below can confirm at once without selecting
        // anything.
        EXPECT_TRUE(Tile(list, "Q2")->DelToggle->isOn());
        EXPECT_FALSE(list.IsUpdateing);

        // The network tip of a stalled request is closed by hand here.
        ClassExtent::closeUI(this, UILayoutConstants::NetWorkTipName, false);
        RunFrames(2);
        // From here on a repeated deletion of M4 would show up as a new host call.
        host.calls.clear();
        http->Replace(HttpMethod::Post, kHost + std::string("/api/pb/mybooks/user/download/remove"), Ok("null"));
        AnswerPage(kDownloadList, 2, 3, {"M3"});
        ConfirmDelete(list);
        Settle(30);
        EXPECT_TRUE(host.calls.empty()) << "the files are gone already";
        // The failed report and its repeat, both counted within this case.
        EXPECT_EQ(BodiesOf("/api/pb/mybooks/user/download/remove").size(), 2u);
        EXPECT_EQ(CodesOf(list), (Codes{"M1", "Q1", "M3"}));

        panel->BackEvent();
        Settle(5);
        // The next round records its books anew; leftovers would double them.
        LoadBookDataMgr::Instance().DownloadBooks.clear();
        http->Clear();
    }
}

TEST_F(MyBooksDeletion, ARecordNameThatIsNoSafeSegmentRemovesNothing) {
    // A record name with a step to the parent folder must delete nothing: neither the folder it
    // points at, nor one guessed from the server's data instead.
    MyBooksUI* panel = OpenFourPages("../story-Q1");
    ASSERT_NE(panel, nullptr);
    Answer("/api/pb/mybooks/user/download/remove", Ok("null"), HttpMethod::Post);
    ConfirmDelete(*panel->DownloadScr.get());
    Settle(5);
    EXPECT_TRUE(FolderExists("story-Q1"));
    EXPECT_TRUE(FolderExists("story-Q2"));
    EXPECT_TRUE(FolderExists("folder-q2"));
    EXPECT_EQ(Recorded(), (Codes{"Q1"})) << "the record goes all the same";
}

TEST_F(MyBooksDownloads, AFinishedDownloadAddsItsTileFirstOrRefreshesTheTilesOrResetsAnEmptyList) {
    MyBooksUI* panel = OpenDownloads({"D1", "D2"});
    ASSERT_NE(panel, nullptr);
    MyBooksScrollviewDownLoad& list = *panel->DownloadScr.get();
    // The finished download has to be in the records before the event, which carries only the book
    // code.
    Record("N1", "story-N1");
    LoadBookDataMgr::Instance().DownloadBooks.back().url = "https://static.test/N1.zip";
    // Saved ahead of the event, because the tile's new mark is expected to show as soon as the
    // event is handled.
    MybooksLogic::SaveToFile("N1", "1");
    Send(BrenvikEventName::DownloadEnd, std::make_shared<CommonStringDataEventParams>("N1"));
    Settle(5);
    EXPECT_EQ(CodesOf(list), (Codes{"D1", "D2", "N1"}));
    MyBooksItem* added = Tile(list, "N1");
    ASSERT_NE(added, nullptr);
    // Last in the list's vector, as checked above, yet first on screen.
    EXPECT_EQ(added->node()->GetSiblingIndex(), 0) << "placed first";
    EXPECT_EQ(added->pageNum, 1);
    EXPECT_TRUE(Shows(added->newIcon));

    // D1 has a tile already, so the same event must update that one instead of adding another.
    MybooksLogic::SaveToFile("D1", "1");
    Send(BrenvikEventName::DownloadEnd, std::make_shared<CommonStringDataEventParams>("D1"));
    Settle(5);
    EXPECT_EQ(CodesOf(list).size(), 3u) << "no second tile";
    EXPECT_TRUE(Shows(Tile(list, "D1")->newIcon)) << "refreshed";

    panel->BackEvent();
    Settle(5);
    MyBooksUI* empty = OpenDownloads({});
    ASSERT_NE(empty, nullptr);
    http->Clear();
    // An empty list does not build a single tile from the record; it asks the server for page 1
    // and shows what comes.
    AnswerPage(kDownloadList, 1, 1, {"N1"});
    Send(BrenvikEventName::DownloadEnd, std::make_shared<CommonStringDataEventParams>("N1"));
    Settle(10);
    // Exactly one request, although the list had nothing to show when the event came.
    EXPECT_EQ(std::ranges::count(MybooksPaths(), PagePath(kDownloadList, 1)), 1);
    EXPECT_EQ(CodesOf(*empty->DownloadScr.get()), (Codes{"N1"}));
    EXPECT_EQ(Placeholder(*empty), "");
}

TEST_F(MyBooksScreen, AReadingEndClosesThePanelOrRefreshesTheReadingList) {
    FirstPages pages;
    pages.reading = Page(1, 1, {"R1"});
    MyBooksUI* panel = Open(pages);
    ASSERT_NE(panel, nullptr);
    // False means the panel stays open. Without a reading report before it there is nothing new to
    // fetch, so the opening's request is still the only one.
    Send(BrenvikEventName::ReadOver, std::make_shared<CommonBoolDataEventParams>(false));
    Settle(5);
    EXPECT_TRUE(MybooksPaths().size() == 1u) << "no reading report: nothing asked";

    AnswerPage(kReadingList, 1, 1, {"R2", "R1"});
    // Together with the reading end that follows, this makes the list ask for page 1 again; the
    // end alone did nothing above.
    Send(BrenvikEventName::PostReadingOver, nullptr);
    Send(BrenvikEventName::ReadOver, std::make_shared<CommonBoolDataEventParams>(false));
    Settle(10);
    EXPECT_EQ(MybooksPaths().back(), PagePath(kReadingList, 1));
    EXPECT_EQ(CodesOf(*panel->ReadingScr.get()), (Codes{"R2", "R1"}));

    // True closes the panel.
    Send(BrenvikEventName::ReadOver, std::make_shared<CommonBoolDataEventParams>(true));
    Settle(5);
    EXPECT_EQ(Panel(), nullptr);
}

TEST_F(MyBooksScreen, ClosingStopsTheTileBuildsAndAPageThatComesLaterReachesNoList) {
    FirstPages pages;
    pages.like = Page(1, 2, Numbered('F', 1, 20));
    MyBooksUI* panel = Open(pages);
    ASSERT_NE(panel, nullptr);
    // Held back so that the panel is closed with this request still under way.
    http->Route(HttpMethod::Get, kHost + PagePath(kLikeList, 2), Ok(Page(2, 2, Numbered('F', 21, 40))).After(10));
    panel->likeScr->OnValueChangeEvent({0.9, 0});
    panel->BackEvent();
    // Runs well past the delay, so the reply really does arrive after the list is gone.
    Settle(30);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_TRUE(log.Contains("a My books page came after its list was gone")) << log.All();

    // Closed while its first page builds: the build stops with the list.
    Answer("/api/pb/mybooks/list", Ok(pages.Data()));
    ClassExtent::openUI(this, UILayoutConstants::MyBooksUIPath, UILayoutConstants::MyBooksUIName);
    // Fewer frames than the 20 tiles need at one a frame, so the build is still going when the
    // panel closes.
    RunFrames(8);
    ASSERT_NE(Panel(), nullptr);
    Panel()->BackEvent();
    Settle(40);
    EXPECT_EQ(Panel(), nullptr);
    // A build that went on after the close would have to touch a destroyed list; none may leave an
    // error in the log.
    EXPECT_TRUE(log.Errors().empty()) << log.All();
}

TEST_F(MyBooksScreen, TilesOfAListNeverShownLeaveNothingBehindWhenThePanelCloses) {
    FirstPages pages;
    pages.download = Page(1, 1, {"D1", "D2"});
    MyBooksUI* panel = Open(pages);
    ASSERT_NE(panel, nullptr);
    // The downloads tab is never tapped, so these tiles exist but were never active.
    ASSERT_EQ(CodesOf(*panel->DownloadScr.get()).size(), 2u);
    panel->BackEvent();
    Settle(5);
    // A cover arriving now must reach no tile that is gone.
    auto cover = std::make_shared<IconDownLoadOverParams>();
    cover->bookIcon = std::make_shared<BookIcon>("");
    // There is nothing to compare afterwards: a tile still registered for covers would be called
    // here after its destruction, and running through without a crash is the check.
    Send(BrenvikEventName::IconOneDownloadSuccess, cover);
    RunFrames(2);
}

TEST_F(MyBooksScreen, EmptyListsInBothLanguages) {
    LocaliZationMgr::Init();
    for (const auto& [language, suffix] :
         {std::pair{LanguageTypeVorn::English, "en"}, {LanguageTypeVorn::ChineseSimplified, "zh"}}) {
        SCOPED_TRACE(suffix);
        // Set before the panel opens, so its texts are created in this language.
        LocaliZationMgr::SetLanguage(language);
        MyBooksUI* panel = Open(FirstPages{});
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Placeholder(*panel), "like");
        // The language is part of the name, so the two rounds keep separate pictures, such as
        // "mybooks-none-like-en".
        KeepSnapshot(DrawScreen(), std::string("mybooks-none-like-") + suffix);
        ui::Tap(*Tab(*panel, Type::reading)->node());
        Settle(30);  // the touch ring fades
        EXPECT_EQ(Placeholder(*panel), "nor");
        KeepSnapshot(DrawScreen(), std::string("mybooks-none-nor-") + suffix);
        // Closed so that the next round opens a new panel in the other language.
        panel->BackEvent();
        Settle(5);
    }
}

}  // namespace
