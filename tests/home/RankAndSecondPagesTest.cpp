/*
 * Opens the ranking panel, the ranking collection page and the two second-level pages through the
 * UI manager, and checks what they show, which analytics they record and how they close. The tests
 * fill the ranking lists of LoadBookDataMgr or box a collection entry as the opening argument,
 * then read the panel's own nodes. Opened pages, sprites and impressions live in shared managers,
 * so a test that loops closes its page, and empties the impressions if it counts them, before the
 * next round relies on them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HomeApp.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/localization/LocalizationText.h"
#include "home/rank/RankPageCollectionUI.h"
#include "home/rank/RankUI.h"
#include "home/second/SecondPageForCollection.h"
#include "home/second/SecondPageForFree.h"
#include "net/cache/BookIcon.h"
#include "net/entities/CategoryPositionConten.h"
#include "platform/image/Sprite.h"
#include "platform/image/Texture2D.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"
#include "reading/tiles/BookItemForSingle.h"
#include "shell/analytics/ExhibitionDataMgr.h"
#include "support/RecordedAnalytics.h"

namespace folimo::test {
namespace {

using BookList = LoadBookDataMgr::BookList;

// Codes are the prefix followed by a number from 1, so Books("H", 3) yields H1, H2 and H3. Tests
// that compare impressions by code depend on this numbering, and different prefixes keep the books
// of separate rounds apart.
BookList Books(const std::string& prefix, int count) {
    BookList books;
    for (int i = 0; i < count; ++i) {
        auto book = std::make_shared<PictureBooks>();
        book->bookCode = prefix + std::to_string(i + 1);
        book->bookName = "Book " + *book->bookCode;
        books.push_back(book);
    }
    return books;
}

// Without a background argument the entry's background stays nullopt, which is a case of its own:
// the page then keeps the picture of its layout.
std::shared_ptr<CategoryPositionConten> Collection(std::string name, BookList books,
                                                   std::optional<std::string> background = std::nullopt) {
    auto entry = std::make_shared<CategoryPositionConten>();
    entry->name = std::move(name);
    entry->background = std::move(background);
    entry->pictureBookList = std::move(books);
    return entry;
}

class SecondPages : public HomeApp {
protected:
    // Titles and ranking pictures depend on the language, so localisation is set up before a test
    // opens its first panel.
    SecondPages() { LocaliZationMgr::Init(); }

    RankUI* OpenRankings() {
        ClassExtent::openUI(this, UILayoutConstants::RankUIPath, UILayoutConstants::RankUIName);
        RunFrames(1);
        return ClassExtent::getPanel<RankUI>(this, UILayoutConstants::RankUIName);
    }
    // Passes the entry boxed as the opening argument and fetches the panel without running a frame
    // itself, so what a test reads straight afterwards has to be set up by the opening.
    template <class Page>
    Page* OpenPage(std::string_view path, std::string_view name, const std::shared_ptr<CategoryPositionConten>& entry) {
        ClassExtent::openUI(this, path, name, MakeBox(entry));
        return ClassExtent::getPanel<Page>(this, name);
    }
    // This page is registered in the UI stack under its path constant, which is why both this
    // lookup and the calls of Opened use the path as the name. It gives null while no such page is
    // open, and tests rely on that.
    static RankPageCollectionUI* RankPage() {
        return ClassExtent::getPanel<RankPageCollectionUI>(nullptr, UILayoutConstants::RankPageCollectionPath);
    }
    // Gives a count and not a yes or no, so a page opened twice shows up as 2. Empty references in
    // the stack are skipped.
    static int Opened(std::string_view name) {
        int n = 0;
        for (const auto& ref : UIManager::Instance()->uiStack) n += ref && ref->uiName == name;
        return n;
    }
    // Looks at direct children only, in child order, and passes over those without the tile
    // component.
    static std::vector<BookItemForSingle*> TilesUnder(const Node* parent) {
        std::vector<BookItemForSingle*> tiles;
        for (Node* n : parent->Children())
            if (auto* tile = n->GetComponent<BookItemForSingle>()) tiles.push_back(tile);
        return tiles;
    }
    // The analytics events but the impressions.
    static std::vector<std::string> Events() {
        // Impressions are dropped by their text prefix, so the expected event lists do not depend
        // on how many tiles happened to be visible.
        std::vector<std::string> events = AnalyticsEventTexts();
        std::erase_if(events, [](const std::string& e) { return e.starts_with("Exhibition "); });
        return events;
    }
    // Puts a sprite into the catalogue's map under the address, so a page asking for it finds it
    // there without a download. The picture is 4 by 4 pixels of 4 bytes, hence 64 bytes. The
    // sprite returned is the very one stored, which lets tests compare by pointer.
    static std::shared_ptr<Sprite> Loaded(const std::string& url) {
        auto icon = std::make_shared<BookIcon>(url);
        icon->sprite = Sprite::Create(Texture2D::Create(ImageData{4, 4, std::vector<std::uint8_t>(64, 200)}));
        LoadBookDataMgr::Instance().dicSprite[url] = icon;
        return icon->sprite;
    }
};

TEST_F(SecondPages, TwoQuickTapsOpenOneRankingPageAndTheButtonsWorkAgainOnceItCloses) {
    LoadBookDataMgr::Instance().RankDataHot = Books("H", 3);
    LoadBookDataMgr::Instance().RankDataGood = Books("G", 2);
    RankUI* rankings = OpenRankings();
    ASSERT_NE(rankings, nullptr);
    ASSERT_TRUE(ui::Tap(*rankings->node()->Find("Hot")));
    // The second tap calls the handler directly, for the other ranking and before a frame has run.
    // It has to be ignored because of the first one: a single page opens, and its 3 items are the
    // hot books, not the 2 good ones.
    rankings->RankGoodBtnClick();
    RunFrames(1);
    EXPECT_EQ(Opened(UILayoutConstants::RankPageCollectionPath), 1);
    ASSERT_NE(RankPage(), nullptr);
    EXPECT_EQ(RankPage()->_itemsData.size(), 3u) << "the hot picks";

    ASSERT_TRUE(ui::Tap(*RankPage()->node()->Find("BackBtn")));
    RunFrames(1);
    EXPECT_EQ(Opened(UILayoutConstants::RankPageCollectionPath), 0);
    // This tap gets through only if closing the page has freed the buttons; the 2 good books then
    // show which list was opened.
    ASSERT_TRUE(ui::Tap(*rankings->node()->Find("Good")));
    RunFrames(1);
    ASSERT_NE(RankPage(), nullptr);
    EXPECT_EQ(RankPage()->_itemsData.size(), 2u);
    // The ignored tap leaves no trace here: between the opening of the panel and the end there is
    // one list event and one collection event for each page that really opened.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Enter Top Picks {}", "Enter Hot List {}",
                                                  "Enter Collection {\"Collection Name\":\"HOT_PICKS\"}",
                                                  "Enter Praise List {}",
                                                  "Enter Collection {\"Collection Name\":\"TOP_BOOKS\"}"}));
}

TEST_F(SecondPages, AnEmptyRankingOpensNothingButIsStillLogged) {
    RankUI* rankings = OpenRankings();
    // The new-books list is not filled in this test. The tap logs its list event but no Enter
    // Collection event, and CanClick has to stay true, because no page will close later to free
    // the buttons.
    ASSERT_TRUE(ui::Tap(*rankings->node()->Find("New")));
    RunFrames(1);
    EXPECT_EQ(RankPage(), nullptr);
    EXPECT_TRUE(rankings->CanClick);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Enter Top Picks {}", "Enter New Books List {}"}));
}

TEST_F(SecondPages, TheRankingPicturesFollowTheLanguageAtOpeningOnly) {
    struct Case {
        LanguageTypeVorn language;
        const char* hot;
        const char* good;
        const char* fresh;
    };
    for (const Case& c : {Case{LanguageTypeVorn::English, "rankEn-1", "rankEn-2", "rankEn-3"},
                          Case{LanguageTypeVorn::ChineseSimplified, "rankCn-1", "rankCn-2", "rankCn-3"}}) {
        LocaliZationMgr::SetLanguage(c.language);
        RankUI* rankings = OpenRankings();
        // Switches to the other language right after opening and runs a frame, so a panel that
        // followed the change would show the other set of pictures and fail below.
        LocaliZationMgr::SetLanguage(c.language == LanguageTypeVorn::English ? LanguageTypeVorn::ChineseSimplified
                                                                             : LanguageTypeVorn::English);
        RunFrames(1);
        const auto shipped = [](const char* name) { return Resources::LoadSprite(std::string("Image/UI_2_0/Rank/") + name); };
        // Checked before the comparison, since two nulls would compare equal and pass with no
        // picture shown. The comparisons are by pointer and count on LoadSprite giving the same
        // sprite for the same path.
        ASSERT_NE(shipped(c.hot), nullptr) << c.hot;
        EXPECT_EQ(rankings->HotImage->sprite(), shipped(c.hot)) << c.hot;
        EXPECT_EQ(rankings->GoodImage->sprite(), shipped(c.good)) << c.good;
        EXPECT_EQ(rankings->NewImage->sprite(), shipped(c.fresh)) << c.fresh;
        rankings->CloseUIDestroy();
        RunFrames(1);
    }
}

TEST_F(SecondPages, TheHotPicksPageIsTitledAndNamedInTheInterfaceLanguage) {
    LoadBookDataMgr::Instance().RankDataHot = Books("H", 2);
    for (auto [language, title] : {std::pair{LanguageTypeVorn::English, "Hot picks"},
                                   std::pair{LanguageTypeVorn::ChineseSimplified, "热门推荐"}}) {
        LocaliZationMgr::SetLanguage(language);
        RankUI* rankings = OpenRankings();
        // No frame is run after this call, so the page, its title and its tiles have to be
        // complete when the handler returns.
        rankings->RankHotBtnClick();
        RankPageCollectionUI* page = RankPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->title->text(), title);
        const auto tiles = TilesUnder(page->fivePart.get());
        ASSERT_EQ(tiles.size(), 2u);
        // The page name of a tile is "2nd-level page" joined to the title without a space, for
        // example "2nd-level pageHot picks". It changes with the language because the title does.
        for (auto* tile : tiles) EXPECT_EQ(tile->Page, std::string("2nd-level page") + title);
        EXPECT_EQ(page->bg->sprite(), Resources::LoadSprite("Image/UI/BG/bg_rankHot"));
        // Both panels are closed and a frame is run, so the next language opens them afresh and
        // does not meet a page built for the previous one.
        page->CloseUIDestroy();
        rankings->CloseUIDestroy();
        RunFrames(1);
    }
}

TEST_F(SecondPages, FiveBooksLieInTheFixedRowAndMoreScrollWithOnlyTheVisibleOnesSeen) {
    struct Case {
        int books;
        bool scrolling;
        std::size_t seen;  // impressions at once
    };
    int round = 0;
    // The change from fixed row to scrolling lies between 5 and 6 books. With 6 books all tiles
    // are seen at once, with 10 still only the first 6. An empty collection opens too, with the
    // fixed row active and no tiles in it.
    for (const Case& c : {Case{0, false, 0}, Case{5, false, 5}, Case{6, true, 6}, Case{10, true, 6}}) {
        // Each round has its own prefix, C1- to C4-, so a matching code among the impressions must
        // come from this round's books.
        const std::string prefix = "C" + std::to_string(++round) + "-";
        // The list of impressions is shared between rounds. It is emptied before the page opens,
        // because opening already records the visible tiles.
        ExhibitionDataMgr::ExhibitionDatas().clear();
        auto* page = OpenPage<SecondPageForCollection>(UILayoutConstants::ProjectSecondPage,
                                                       UILayoutConstants::ProjectSecondPageName,
                                                       Collection("Animals", Books(prefix, c.books)));
        ASSERT_NE(page, nullptr) << c.books;
        EXPECT_EQ(page->fivePart->activeSelf(), !c.scrolling) << c.books;
        EXPECT_EQ(page->morePart->node()->activeSelf(), c.scrolling) << c.books;
        // Tiles are read from the part that should be active, so tiles built under the other part
        // fail the count.
        const Node* parent = c.scrolling ? page->content->node() : page->fivePart.get();
        const auto tiles = TilesUnder(parent);
        ASSERT_EQ(tiles.size(), static_cast<std::size_t>(c.books)) << c.books;
        for (auto* tile : tiles) {
            EXPECT_EQ(tile->Page, "2nd-level pageAnimals") << c.books;
            EXPECT_NEAR(tile->node()->rectTransform().localScale().x, 1.1, 1e-9) << c.books;
        }
        if (c.scrolling) EXPECT_EQ(page->morePart->horizontalNormalizedPosition(), 0) << c.books;
        const auto& seen = ExhibitionDataMgr::ExhibitionDatas();
        ASSERT_EQ(seen.size(), c.seen) << c.books << " books";
        for (std::size_t i = 0; i < seen.size(); ++i) {
            // Index i belongs to number i + 1: in the round of 10 books the entries 0 to 5 have to
            // be C4-1 to C4-6.
            EXPECT_EQ(seen[i].BookCode, prefix + std::to_string(i + 1)) << c.books << ": the first ones, in order";
            EXPECT_EQ(seen[i].Source, "2nd-level pageAnimals");
        }
        EXPECT_EQ(page->title->text(), "Animals") << "a plain title";
        page->CloseUIDestroy();
        RunFrames(1);
    }
}

TEST_F(SecondPages, TheBackgroundIsAWebPictureAShippedSpriteOrLeftAsItIs) {
    const auto web = Loaded("https://cdn.test/bg.png");
    const auto layouts = Resources::LoadSprite("Home/Bg1");  // the layout's; its mask has none
    struct Case {
        std::optional<std::string> background;
        std::shared_ptr<Sprite> shown;
    };
    // The first background is an address that Loaded has already put into the sprite map, the
    // second a resource path. The third is no background at all, where the layout's own sprite has
    // to remain.
    for (const Case& c : {Case{"https://cdn.test/bg.png", web},
                          Case{"Image/UI/BG/bg_rankNew", Resources::LoadSprite("Image/UI/BG/bg_rankNew")},
                          Case{std::nullopt, layouts}}) {
        auto* page = OpenPage<SecondPageForCollection>(UILayoutConstants::ProjectSecondPage,
                                                       UILayoutConstants::ProjectSecondPageName,
                                                       Collection("Sea", Books("B", 1), c.background));
        ASSERT_NE(c.shown, nullptr) << c.background.value_or("none");
        EXPECT_EQ(page->bg->sprite(), c.shown) << c.background.value_or("none");
        // The mask takes the same sprite as the background when the entry names one. Without one
        // neither is changed, so the background keeps the layout's sprite while the mask keeps
        // none.
        EXPECT_EQ(page->bgMask->sprite(), c.background ? c.shown : nullptr) << c.background.value_or("none");
        page->CloseUIDestroy();
        RunFrames(1);
    }
}

TEST_F(SecondPages, TheFreePageNamesItsTilesAndImpressionsByTheBlocksName) {
    const auto cover = Loaded("https://cdn.test/free-cover.png");
    const auto background = Loaded("https://cdn.test/free-bg.png");
    auto entry = Collection("Free this week", Books("F", 7), "https://cdn.test/free-bg.png");
    entry->coverImg = "https://cdn.test/free-cover.png";
    // Seven books are more than the five at which the collection page changes its layout; here all
    // of them land in the one content row. Tiles and impressions carry the block's name alone,
    // without the "2nd-level page" prefix.
    auto* page = OpenPage<SecondPageForFree>(UILayoutConstants::FreeSecondPage, UILayoutConstants::FreeSecondPageName, entry);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title->text(), "Free this week");
    EXPECT_EQ(page->bg->sprite(), background);
    EXPECT_EQ(page->cover->sprite(), cover);
    const auto tiles = TilesUnder(page->content->node());
    ASSERT_EQ(tiles.size(), 7u) << "no split at five";
    for (auto* tile : tiles) {
        EXPECT_EQ(tile->Page, "Free this week");
        EXPECT_NEAR(tile->node()->rectTransform().localScale().x, 1.1, 1e-9);
    }
    const auto& seen = ExhibitionDataMgr::ExhibitionDatas();
    ASSERT_EQ(seen.size(), 6u) << "the visible ones, at once";
    for (const auto& s : seen) EXPECT_EQ(s.Source, "Free this week");
    EXPECT_EQ(Events(), (std::vector<std::string>{"Enter Collection {\"Collection Name\":\"Free this week\"}"}));
}

TEST_F(SecondPages, ADraggedRowRecordsTheTilesThatCameIntoViewASecondLater) {
    auto* page = OpenPage<SecondPageForCollection>(UILayoutConstants::ProjectSecondPage,
                                                   UILayoutConstants::ProjectSecondPageName,
                                                   Collection("Long", Books("D", 12)));
    RunFrames(1);
    ASSERT_EQ(ExhibitionDataMgr::ExhibitionDatas().size(), 6u);
    ui::Drag(*page->morePart->node(), {300, 0}, {-900, 0}, 12);
    // After half a second the count must still be 6. Another second brings the total to 1.5, past
    // the one-second delay, which leaves half a second to spare on either side.
    Advance(0.5, 0.02);
    // The size is stored as a number, because the list itself goes on growing during the next
    // Advance.
    const auto before = ExhibitionDataMgr::ExhibitionDatas().size();
    Advance(1.0, 0.02);
    EXPECT_EQ(before, 6u) << "not before the second";
    // Asks only for more than 6, since the exact number hangs on where the row comes to rest.
    EXPECT_GT(ExhibitionDataMgr::ExhibitionDatas().size(), 6u);
}

TEST_F(SecondPages, ClosedPagesAreDestroyedNotKept) {
    for (auto [path, name] : {std::pair{UILayoutConstants::ProjectSecondPage, UILayoutConstants::ProjectSecondPageName},
                              std::pair{UILayoutConstants::FreeSecondPage, UILayoutConstants::FreeSecondPageName}}) {
        ClassExtent::openUI(this, path, name, MakeBox(Collection("X", Books(std::string(name), 2))));
        // Fetched as the base class, because the loop covers two page types and needs nothing but
        // the closing call.
        auto* page = ClassExtent::getPanel<UIBase>(this, name);
        ASSERT_NE(page, nullptr) << name;
        // Asks for the page to be hidden, yet these pages must be gone afterwards: neither in the
        // hidden list, from which they could be shown again, nor open.
        page->CloseUIToHide();
        RunFrames(1);
        EXPECT_EQ(UIManager::Instance()->FindUIByHiddenList(name), nullptr) << name;
        EXPECT_FALSE(UIManager::Instance()->CheckOpen(name)) << name;
    }
}

}  // namespace
}  // namespace folimo::test
