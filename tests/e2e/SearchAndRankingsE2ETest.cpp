/*
 * Drives the app as a guest would, once per language: simulated taps lead from the home screen to
 * the search, rankings, collection and free-books pages, whose tiles are then compared with
 * expected book codes or counts. SetUp has to reach the home screen and see the rankings' data
 * ready before a test may open a page. From there a test taps, runs a few frames so that the tap
 * takes effect, fetches the opened page with Panel and reads its tiles with Codes. Snapshot keeps
 * pictures along the way.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "GuestHomeE2E.h"
#include "folimo/BuildPaths.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "home/buttons/HomeFunBtn.h"
#include "home/free/FreeUI.h"
#include "home/main/MainUI.h"
#include "platform/ui/EventSystem.h"
#include "reading/tiles/BookItemForCollection.h"
#include "platform/ui/Text.h"
#include "home/rank/RankPageCollectionUI.h"
#include "home/rank/RankUI.h"
#include "home/search/SearchUI.h"
#include "home/second/SecondPageForCollection.h"
#include "home/second/SecondPageForFree.h"
#include "net/LoginTestApp.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/entities/CategoryPositionConten.h"
#include "net/login/LoginAccountLogic.h"
#include "net/startup/RequestUtil.h"
#include "platform/files/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiTest.h"
#include "reading/tiles/BookItemForSingle.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// A guest's search, rankings and second-level pages against the local server, drawn at full size.
class SearchAndRankingsE2E : public GuestHomeE2E, public testing::WithParamInterface<LanguageTypeVorn> {
protected:
    void SetUp() override {
        StartScene(GetParam());
        ASSERT_NE(GuestHome(), nullptr) << log.All();
        // The home screen can stand before the rankings have arrived, so their own ready flag is
        // waited for too.
        ASSERT_TRUE(RunFramesUntil([] { return RequestUtil::Instance().IsDataOk(RequestUtil::KRankNewOk); })) << log.All();
    }

    // Null is what the tests take for a page that is not open, so they assert on the result before
    // using it.
    template <class T>
    static T* Panel(std::string_view name) { return ClassExtent::getPanel<T>(nullptr, name); }
    // The climb starts at n itself, so a node counts as inside itself; a null n gives false.
    static bool Inside(const Node* n, const Node* ancestor) {
        for (; n; n = n->parent())
            if (n == ancestor) return true;
        return false;
    }
    // The node itself is what a tap at its centre meets.
    static bool Tappable(const Node* node) {
        // Just the front hit counts: anything drawn over the centre makes the node untappable,
        // while a hit on a child, such as a button's label, still counts because Inside climbs to
        // the parent. No hit at all gives false.
        const auto hits = EventSystem::current().RaycastAll(ui::ScreenCenter(*node));
        return !hits.empty() && Inside(hits.front().graphic->node(), node);
    }
    static bool OnScreen(const Node* node) {
        // The centre alone decides. On a screen 1920 wide, x from 0 up to just below 1920 is on it
        // and 1920 is not, so a node that merely reaches in from the side is off.
        const Vector2 centre = ui::ScreenCenter(*node);
        return centre.x >= 0 && centre.x < Screen::width() && centre.y >= 0 && centre.y < Screen::height();
    }
    // Taps the home screen's function button of that target, as a child does. An operation card
    // of the pager may lead to the same target; it lies beyond the view until the child swipes.
    void TapHomeButton(const std::string& relation) {
        // The first matching button decides; if it can't be tapped the test fails and no later one
        // is tried. A failed ASSERT leaves just this helper, not the test, so callers still check
        // the panel they expect.
        for (HomeFunBtn* button : MainUI::Instance()->node()->GetComponentsInChildren<HomeFunBtn>())
            if (button->btnType == 1 && button->_data.relationContent == relation) {
                ASSERT_TRUE(OnScreen(button->node()) && Tappable(button->node())) << relation << " is not on the screen";
                ASSERT_TRUE(ui::Tap(*button->node())) << relation;
                RunFrames(2);
                return;
            }
        FAIL() << "no home function button for " << relation;
    }
    // Looks at direct children only and leaves out tiles already destroyed, so books of an earlier
    // search don't count. Being a set, it counts different codes: two tiles with the same code
    // give one entry, and tiles without a code share the empty one.
    static std::set<std::string> Codes(const Node* parent) {
        std::set<std::string> codes;
        for (Node* n : parent->Children())
            if (auto* tile = n->GetComponent<BookItemForSingle>(); tile && !n->destroyed())
                codes.insert(tile->_bookData->bookCode.value_or(""));
        return codes;
    }
    // Waits for the covers, then keeps the screen as render-snapshots/NAME-LANG.png.
    void Snapshot(const std::string& name) {
        // The condition is never true, so this lets the full 1.5 seconds pass; its false result is
        // expected and ignored.
        RunFramesUntil([] { return false; }, 1.5);
        const ImageData& frame = rt().Service<ScreenRenderer>().Draw();
        const auto folder = std::filesystem::path(FOLIMO_BINARY_DIR) / "render-snapshots";
        Files::CreateDirectories(folder);
        // The language in the name keeps the second run of the suite from overwriting the pictures
        // of the first.
        const char* lang = GetParam() == LanguageTypeVorn::English ? "en" : "zh";
        Files::WriteBytes(folder / (name + "-" + lang + ".png"), EncodePng(frame));
    }
    // Once the button is free again, as a child would wait.
    void SearchFor(SearchUI& panel, const std::string& text) {
        ASSERT_TRUE(RunFramesUntil([&] { return panel.search->interactable(); })) << text;
        panel.inputField->SetText(text);
        ASSERT_TRUE(ui::Tap(*panel.search->node()));
        // The end of the search is read from the close button: once it can be used, two more
        // frames run and the caller may read the tiles.
        ASSERT_TRUE(RunFramesUntil([&] { return panel.close->interactable(); })) << text;
        RunFrames(2);
    }
};

TEST_P(SearchAndRankingsE2E, SearchFindsTheSampleBooksWhoseNamesHoldTheText) {
    TapHomeButton("SearchName");
    auto* panel = Panel<SearchUI>(UILayoutConstants::SearchName);
    ASSERT_NE(panel, nullptr);
    Snapshot("search-start");

    SearchFor(*panel, "雨伞");
    // The whole set is compared, so an extra book fails as surely as a missing one.
    EXPECT_EQ(Codes(panel->content->node()), (std::set<std::string>{"FB2002"})) << "小熊的雨伞 only";
    // One character that both names hold has to widen the result: FB2002 stays and FB2003 joins
    // it.
    SearchFor(*panel, "小");
    const auto several = Codes(panel->content->node());
    EXPECT_GT(several.size(), 5u);
    EXPECT_TRUE(several.contains("FB2003") && several.contains("FB2002")) << "小兔找朋友, 小熊的雨伞";
    EXPECT_TRUE(panel->scrollView->node()->activeSelf());
    Snapshot("search-results");

    // With no match the list and the empty notice change places, so both are checked.
    SearchFor(*panel, "zzz");
    EXPECT_TRUE(Codes(panel->content->node()).empty());
    EXPECT_TRUE(panel->empty->activeSelf());
    EXPECT_FALSE(panel->scrollView->node()->activeSelf());
    Snapshot("search-empty");

    ASSERT_TRUE(ui::Tap(*panel->node()->Find("BackBtn")));
    RunFrames(2);
    EXPECT_EQ(Panel<SearchUI>(UILayoutConstants::SearchName), nullptr);
    EXPECT_TRUE(UIManager::Instance()->CheckOpen(UILayoutConstants::MainUIName));
}

TEST_P(SearchAndRankingsE2E, TheRankingsOpenTheirPagesOfBooks) {
    TapHomeButton("RankingList");
    auto* rankings = Panel<RankUI>(UILayoutConstants::RankUIName);
    ASSERT_NE(rankings, nullptr);
    ASSERT_TRUE(ui::Tap(*rankings->node()->Find("New")));
    RunFrames(2);
    EXPECT_EQ(Panel<RankPageCollectionUI>(UILayoutConstants::RankPageCollectionPath), nullptr) << "the new books are none";
    Snapshot("rankings");

    ASSERT_TRUE(ui::Tap(*rankings->node()->Find("Hot")));
    RunFrames(2);
    auto* hot = Panel<RankPageCollectionUI>(UILayoutConstants::RankPageCollectionPath);
    ASSERT_NE(hot, nullptr);
    EXPECT_EQ(Codes(hot->content->node()).size(), 8u);
    EXPECT_TRUE(hot->morePart->node()->activeSelf());
    Snapshot("rank-hot");
    // The drag runs towards smaller x. The position is 0 at the row's start and 1 at its end, so a
    // value above 0.1 means the row has left its start.
    ui::Drag(*hot->morePart->node(), {400, 0}, {-600, 0}, 10);
    RunFrames(30);
    EXPECT_GT(hot->morePart->horizontalNormalizedPosition(), 0.1) << "the row scrolls";
    // Hot and Good open under the same panel name, so the first page is closed before the next
    // tap; otherwise the lookup below could find the Hot page again.
    ASSERT_TRUE(ui::Tap(*hot->node()->Find("BackBtn")));
    RunFrames(2);

    ASSERT_TRUE(ui::Tap(*rankings->node()->Find("Good")));
    RunFrames(2);
    auto* good = Panel<RankPageCollectionUI>(UILayoutConstants::RankPageCollectionPath);
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(Codes(good->fivePart.get()).size(), 5u);
    Snapshot("rank-good");
}

TEST_P(SearchAndRankingsE2E, TheCollectionAndFreePagesShowTheirBooks) {
    const auto& home = LoadBookDataMgr::Instance().MainUiData();
    ASSERT_NE(home, nullptr);
    // The first collection card the child can see and tap.
    BookItemForCollection* card = nullptr;
    // The loop goes on after a match, but the check on card keeps the first one.
    for (BookItemForCollection* tile : MainUI::Instance()->node()->GetComponentsInChildren<BookItemForCollection>())
        if (!card && Tappable(tile->node())) card = tile;
    ASSERT_NE(card, nullptr) << "a collection card on the first page";
    const auto collection = card->bookItemData;
    ASSERT_TRUE(ui::Tap(*card->node()));
    RunFrames(2);
    auto* page = Panel<SecondPageForCollection>(UILayoutConstants::ProjectSecondPageName);
    ASSERT_NE(page, nullptr);
    // Codes drops repeats, so the sizes agree only when the collection's books all have different
    // codes: five books with one code repeated would give 4 against 5.
    EXPECT_EQ(Codes(page->fivePart.get()).size(), collection->pictureBookList.size());
    Snapshot("collection-page");
    // The next tap is on the home screen again, so the page is closed first, by a direct call.
    page->CloseUIDestroy();

    // The free-books block's "Free now" hands on all its books.
    const FreeUI* block = MainUI::Instance()->freeUi.get();
    ASSERT_NE(block, nullptr);
    const auto& free = home->homeFree;
    ASSERT_TRUE(ui::Tap(*block->node()->Find("Card/Free now")));
    RunFrames(2);
    auto* freePage = Panel<SecondPageForFree>(UILayoutConstants::FreeSecondPageName);
    ASSERT_NE(freePage, nullptr);
    EXPECT_EQ(Codes(freePage->content->node()).size(), free.pictureBookList.size());
    // A block without a name has to give an empty title.
    EXPECT_EQ(freePage->title->text(), free.name.value_or(""));
    EXPECT_NE(freePage->cover->sprite(), nullptr) << "the block's title picture, loaded for the home screen";
    Snapshot("free-page");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, SearchAndRankingsE2E,
                         testing::Values(LanguageTypeVorn::English, LanguageTypeVorn::ChineseSimplified));

}  // namespace
