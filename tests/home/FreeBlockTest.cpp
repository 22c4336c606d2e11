/*
 * Tests the home screen's block of free books: which three it shows, when it hides, how its title
 * picture arrives and what its button opens. Each test builds a home reply as JSON, and Block
 * opens a home screen from it through the HomeApp fixture. The random source is replaced in the
 * constructor, before a home is opened, so the picks can be scripted and counted. Results are read
 * from the tiles, the recorded impressions and the events sent.
 */
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "HomeApp.h"
#include "framework/event/UIEventParams.h"
#include "home/free/FreeUI.h"
#include "net/entities/CategoryPositionConten.h"
#include "platform/json/Json.h"
#include "platform/random/RandomSource.h"
#include "platform/random/SeededRandom.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTest.h"
#include "reading/tiles/BookItemForSingle.h"
#include "shell/analytics/ExhibitionDataMgr.h"

namespace folimo::test {
namespace {

using C = UILayoutConstants;
constexpr const char* kTitle = "http://s/free-title.png";

// Hands out the numbers it was given, then seeded ones.
class ScriptedRandom final : public RandomSource {
public:
    std::deque<int> values;
    int draws = 0;
    // A scripted number is returned without a check against the bounds, so a test has to list
    // numbers that fit the range asked for. Once they run out the seeded numbers take over, and
    // those calls are counted too.
    int Range(int minInclusive, int maxExclusive) override {
        ++draws;
        if (values.empty()) return rest_.Range(minInclusive, maxExclusive);
        const int v = values.front();
        values.pop_front();
        return v;
    }

private:
    SeededRandom rest_{7};
};

// count free books named prefix0, prefix1, ...; those at shortAt have short covers.
std::string ReplyWithFreeBooks(const std::string& prefix, int count, const std::set<int>& shortAt = {}) {
    json::Json books = json::Json::array();
    for (int i = 0; i < count; ++i)
        books.push_back({{"bookCode", prefix + std::to_string(i)},
                         {"bookName", "书" + std::to_string(i)},
                         {"customCoverType", shortAt.contains(i) ? 2 : 1}});
    const json::Json free{{"id", 7},
                          {"name", "免费绘本"},
                          {"coverImg", kTitle},
                          {"background", "http://s/free-bg.png"},
                          {"pictureBookList", books}};
    // The category list is left empty, so the free books are the only books in the reply.
    return json::DumpCompact(
        {{"code", 200},
         {"data", {{"homeCategory", {{"categoryList", json::Json::array()}}}, {"homeFree", free}}}});
}

class FreeBlock : public HomeApp {
protected:
    FreeBlock() {
        auto owned = std::make_unique<ScriptedRandom>();
        // The runtime takes ownership on the next line; the plain pointer is kept so that tests
        // can fill the numbers and read the count.
        random = owned.get();
        rt().InstallService<RandomSource>(std::move(owned));
    }
    FreeUI* Block(const std::string& reply) {
        // A home left open by an earlier call is closed and given two frames to go, so the new
        // reply fills a new screen. The result is null if the home does not become ready.
        if (MainUI::Instance()) ClassExtent::closeUI(this, C::MainUIName, false);
        RunFrames(2);
        MainUI* home = ReadyHome(reply);
        return home ? home->freeUi.get() : nullptr;
    }
    // Gives three entries in tile order, with an empty one for a tile that has no book, so a
    // hidden block can be compared as well.
    static std::vector<std::string> Shown(const FreeUI& block) {
        std::vector<std::string> codes;
        for (const auto& tile : {block.book1, block.book2, block.book3})
            codes.push_back(tile && tile->_bookData ? tile->_bookData->bookCode.value_or("") : "");
        return codes;
    }
    static std::vector<std::string> Impressions(std::string_view page) {
        std::vector<std::string> codes;
        for (const auto& seen : ExhibitionDataMgr::ExhibitionDatas())
            if (seen.Source == page) codes.push_back(seen.BookCode);
        return codes;
    }

    ScriptedRandom* random = nullptr;
};

TEST_F(FreeBlock, ThreeBooksAreShownFromTheShortCoversWhenThereAreMoreThanTwo) {
    struct Case {
        const char* name;
        std::string prefix;
        int count;
        std::set<int> shortAt;
        std::deque<int> draws;
        std::vector<std::string> shown;
    };
    // In the second case the draws 4, 4, 7, 4, 7, 9 keep 4, 7 and 9 and drop three repeats. In the
    // last case the numbers index the short covers 0, 3, 4, 9, not the whole list: 3 gives d9, 0
    // gives d0, the second 3 is dropped, and 2 gives d4. With exactly three candidates nothing is
    // drawn.
    const Case kCases[] = {
        {"three: in list order", "a", 3, {}, {}, {"a0", "a1", "a2"}},
        // A repeated draw is drawn again until it differs from those before it.
        {"ten with two short: among all ten", "b", 10, {2, 6}, {4, 4, 7, 4, 7, 9}, {"b4", "b7", "b9"}},
        {"ten with three short: those, in order", "c", 10, {1, 5, 8}, {}, {"c1", "c5", "c8"}},
        {"four short of ten: three of them", "d", 10, {0, 3, 4, 9}, {3, 0, 3, 2}, {"d9", "d0", "d4"}},
    };
    for (const Case& c : kCases) {
        // Filled before the home opens, because the picking happens while it is being filled.
        random->values = c.draws;
        random->draws = 0;
        FreeUI* block = Block(ReplyWithFreeBooks(c.prefix, c.count, c.shortAt));
        ASSERT_NE(block, nullptr) << c.name;
        EXPECT_TRUE(block->node()->activeSelf()) << c.name;
        EXPECT_EQ(Shown(*block), c.shown) << c.name;
        // An equal count shows that the script was used up and that no seeded number was needed.
        EXPECT_EQ(random->draws, static_cast<int>(c.draws.size())) << c.name;
        EXPECT_EQ(Impressions("homepage"), c.shown) << c.name;
        // The records outlive the home screen, so the next case would otherwise find these books
        // among its own.
        ExhibitionDataMgr::ExhibitionDatas().clear();
    }
}

TEST_F(FreeBlock, TwoFreeBooksLeaveTheBlockHiddenAndListeningToNothing) {
    FreeUI* block = Block(ReplyWithFreeBooks("a", 2));
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(block->node()->activeSelf());
    EXPECT_EQ(Shown(*block), (std::vector<std::string>{"", "", ""}));
    // The event for the title's own address is sent to show that the hidden block does not react
    // to it.
    Loaded(kTitle);
    Downloaded(kTitle);
    EXPECT_EQ(block->FreeBookTitleBG->sprite(), nullptr);

    log.Clear();
    block->FreeNowBtnClick();  // as a push message for the free books would
    EXPECT_EQ(UIManager::Instance()->FindUIByUiStack(C::FreeSecondPageName), nullptr);
    EXPECT_TRUE(log.Contains("free books page not opened: no free books"));
}

TEST_F(FreeBlock, TheTitlePictureArrivesWithItsDownload) {
    FreeUI* block = Block(ReplyWithFreeBooks("a", 3));
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->FreeBookTitleBG->sprite(), nullptr) << "not in the cache yet";
    // Another picture's download comes first, to show that the block compares the address before
    // it takes a sprite. Loaded has to precede Downloaded, which looks the picture up in the
    // catalogue and throws if it is not there.
    Loaded("http://s/other.png");
    Downloaded("http://s/other.png");
    EXPECT_EQ(block->FreeBookTitleBG->sprite(), nullptr);
    const auto title = Loaded(kTitle);
    Downloaded(kTitle);
    EXPECT_EQ(block->FreeBookTitleBG->sprite(), title);
}

// Records the panels asked for.
struct Opens {
    std::vector<std::shared_ptr<OpenUIEventParams>> opened;
    // Events carrying other parameters are ignored. Keeping the shared pointers lets the test read
    // them after the event has been sent.
    void On(const EventParamsPtr& p) {
        if (auto open = std::dynamic_pointer_cast<OpenUIEventParams>(p)) opened.push_back(open);
    }
};

TEST_F(FreeBlock, FreeNowOpensTheFreePageWithTheWholeList) {
    FreeUI* block = Block(ReplyWithFreeBooks("a", 5));
    ASSERT_NE(block, nullptr);
    const Node* button = block->node()->Find("Card/Free now");
    ASSERT_NE(button, nullptr) << "the guides look for this name";
    Opens opens;
    auto& bus = BrenvikEventManager::Instance();
    bus.RegisterEventMessage(BrenvikEventName::OPEN_UI, BrenvikEventHandle::Of<&Opens::On>(&opens));
    // The result is stored and asserted only after the handler is unregistered. A failing ASSERT
    // returns at once and would leave the bus holding a pointer to the local opens.
    const bool tapped = ui::Tap(*button);
    bus.UnRegisterEventMessage(BrenvikEventName::OPEN_UI, BrenvikEventHandle::Of<&Opens::On>(&opens));
    ASSERT_TRUE(tapped);
    ASSERT_EQ(opens.opened.size(), 1u);
    EXPECT_EQ(opens.opened[0]->uiName, C::FreeSecondPageName);
    EXPECT_EQ(opens.opened[0]->uiPath, C::FreeSecondPage);
    // Two checks are needed: the event's data must hold this type, and the pointer inside must not
    // be null.
    const auto* page = As<std::shared_ptr<CategoryPositionConten>>(opens.opened[0]->data);
    ASSERT_TRUE(page && *page);
    EXPECT_EQ((*page)->name, "免费绘本");
    EXPECT_EQ((*page)->coverImg, kTitle);
    EXPECT_EQ((*page)->background, "http://s/free-bg.png");
    std::vector<std::string> codes;
    for (const auto& book : (*page)->pictureBookList) codes.push_back(book->bookCode.value_or(""));
    EXPECT_EQ(codes, (std::vector<std::string>{"a0", "a1", "a2", "a3", "a4"})) << "all of them, not the three shown";
}

}  // namespace
}  // namespace folimo::test
