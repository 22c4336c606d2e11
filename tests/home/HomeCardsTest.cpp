/*
 * Builds home page cards from hand-made content lists and checks which items land in which row.
 * The helpers turn short arguments into contents with their picture books; the fixture asks the
 * page logic for a card of a given type and reads its rows back as text, so that one comparison
 * covers layout, content and order. Types 1 to 4 give the book, photo, strip and operation cards,
 * and each follows its own rules for rows, for contents without books and for a missing first
 * item.
 */
#include <optional>
#include <string>
#include <vector>

#include "HomeApp.h"
#include "home/buttons/HomeFunBtn.h"
#include "home/cards/ExtendFunctionUI.h"
#include "home/cards/PageCard.h"
#include "home/cards/PageOperateUI.h"
#include "home/cards/PagePhoto.h"
#include "home/main/MainUILogic.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "reading/tiles/BookItemForCollection.h"
#include "reading/tiles/BookItemForSingle.h"

namespace folimo::test {

namespace {

using Contents = std::vector<CategoryPositionConten>;

// A content: its name, row and order; contentType 3 with a first book of coverType, or 2 of styleType.
CategoryPositionConten Make(std::string name, int rowNum, int sort, int contentType, int shape, int books = 1) {
    CategoryPositionConten c;
    c.name = std::move(name);
    c.rowNum = rowNum;
    c.rowNumSort = sort;
    c.contentType = contentType;
    // The shape goes both here and into each book's cover type, so one value picks the layout
    // whichever of the two the content's kind is read by.
    c.styleType = shape;
    for (int i = 0; i < books; ++i) {
        auto book = std::make_shared<PictureBooks>();
        book->customCoverType = shape;
        book->bookName = c.name;
        // The name must be set before this loop, because the optional is dereferenced without a
        // check.
        book->bookCode = "B-" + *c.name;
        c.pictureBookList.push_back(book);
    }
    return c;
}
// Cover 1 gives the long tile, 2 the short one, and 0 gives no tile at all.
CategoryPositionConten Single(std::string name, int row, int sort, int cover = 1) {
    return Make(std::move(name), row, sort, 3, cover);
}
// The style picks the layout here, not the cover, and books = 0 makes the bookless collection that
// the stop rule is tested with.
CategoryPositionConten Collection(std::string name, int row, int sort, int style = 1, int books = 1) {
    return Make(std::move(name), row, sort, 2, style, books);
}

class HomeCards : public HomeApp {
protected:
    Node* Card(const Contents* contents, int type) {
        Node* card = LogicMgr::Instance().GetLogicObjectByType<MainUILogic>()->CreatPage(contents, type);
        // The card is parented to the scene, not to the fixture, so it is noted here for the
        // destructor. A null result is passed on without being noted.
        if (card) made.push_back(card);
        return card;
    }
    // This body runs before the base destructor, so the cards go while the base fixture is still
    // whole.
    ~HomeCards() override {
        for (Node* card : made) Node::Destroy(card);
    }
    // The name of the content an item was handed.
    static std::string Content(const Node& item) {
        // "?" marks an item that was handed no data, while an empty string means that the data
        // came without a name.
        if (auto* tile = item.GetComponent<BookItemForSingle>()) return tile->_bookData ? tile->_bookData->bookName.value_or("") : "?";
        auto* collection = item.GetComponent<BookItemForCollection>();
        return collection && collection->bookItemData ? collection->bookItemData->name.value_or("") : "?";
    }
    // "layout:content" of every item of a row.
    static std::vector<std::string> Row(const Ref<RectTransform>& row) {
        std::vector<std::string> items;
        for (Node* n : Children(row)) items.push_back(n->name() + ":" + Content(*n));
        return items;
    }
    std::vector<Node*> made;
};

TEST_F(HomeCards, BookCardRowsStopAtABooklessContentSkipUnknownTilesAndSortByOrder) {
    struct Case {
        const char* name;
        Contents contents;
        std::vector<std::string> rowOne, rowTwo;
    };
    // In the first case "c" is valid but comes after the bookless content, so it is lost too. In
    // the second, a cover of 0 skips just that one tile.
    const Case kCases[] = {
        {"a bookless collection ends its row",
         {Single("a", 1, 1), Collection("empty", 1, 2, 1, 0), Single("c", 1, 3)},
         {"LongBookItemForSingle:a"},
         {}},
        {"cover type 0 gives no tile, the next is still tried",
         {Single("zero", 1, 1, 0), Single("short", 1, 2, 2)},
         {"ShortBookItemForSingle:short"},
         {}},
        {"every row but 1 is row two, ascending by order",
         {Single("five", 5, 3), Single("zero", 0, 1), Single("two", 2, 2)},
         {},
         {"LongBookItemForSingle:zero", "LongBookItemForSingle:two", "LongBookItemForSingle:five"}},
        {"collections by style, unknown kinds and styles skipped",
         {Collection("long", 1, 1, 1), Collection("odd", 1, 2, 3), Make("kind4", 1, 3, 4, 1),
          Collection("short", 1, 4, 2)},
         {"LongBookItemForcCollection:long", "ShortBookItemForCollection:short"},
         {}},
    };
    for (const Case& c : kCases) {
        Node* node = Card(&c.contents, 1);
        ASSERT_NE(node, nullptr) << c.name;
        auto* card = node->GetComponent<PageCard>();
        ASSERT_NE(card, nullptr) << c.name;
        EXPECT_EQ(Row(card->RowOne), c.rowOne) << c.name;
        EXPECT_EQ(Row(card->RowTwo), c.rowTwo) << c.name;
        EXPECT_EQ(node->parent(), &rt().Scene()) << c.name << ": the caller places the card";
        const auto first = Children(card->RowOne);
        // The first item comes from row one alone: the case with rows 5, 0 and 2 expects null
        // although row two holds three tiles.
        EXPECT_EQ(card->GetFirstItem(), first.empty() ? nullptr : first.front()) << c.name;
        for (Node* tile : Children(card->RowOne))
            if (auto* single = tile->GetComponent<BookItemForSingle>()) EXPECT_EQ(single->Page, "Home Page") << c.name;
    }
}

TEST_F(HomeCards, OnlySingleBookTilesCountForImpressions) {
    // The singles sit in different rows and have different covers, so the list has to be gathered
    // from both rows and both layouts, with the collection between them left out.
    const Contents contents{Single("a", 1, 1), Collection("b", 1, 2), Single("c", 2, 1, 2)};
    auto* card = Card(&contents, 1)->GetComponent<PageCard>();
    std::vector<std::string> counted;
    for (const auto& rect : card->allBookSingle) counted.push_back(Content(*rect->node()));
    EXPECT_EQ(counted, (std::vector<std::string>{"a", "c"}));
}

TEST_F(HomeCards, PhotoCardsSplitByHalfWithoutStopRuleOrPageName) {
    struct Case {
        int count;
        std::size_t rowOne, rowTwo;
    };
    // Row one takes the larger half: 5 contents split into 3 and 2, and a single one goes to row
    // one.
    for (const Case c : {Case{5, 3, 2}, Case{4, 2, 2}, Case{1, 1, 0}, Case{0, 0, 0}}) {
        Contents contents;
        // Each content asks for row 2, has a falling order and, at even positions, no books.
        // Following rowNum, sorting or stopping at a bookless content would each change the counts
        // or put another item before "p0".
        for (int i = 0; i < c.count; ++i) contents.push_back(Collection("p" + std::to_string(i), 2, -i, 1, i % 2));
        auto* card = Card(&contents, 2)->GetComponent<PagePhoto>();
        ASSERT_NE(card, nullptr) << c.count;
        const auto top = Children(card->RowOne);
        EXPECT_EQ(top.size(), c.rowOne) << c.count;
        EXPECT_EQ(Children(card->RowTwo).size(), c.rowTwo) << c.count;
        EXPECT_EQ(card->GetFirstItem(), top.empty() ? nullptr : top.front()) << c.count;
        if (!top.empty()) EXPECT_EQ(Content(*top.front()), "p0") << "list order, not rowNumSort";
    }
}

TEST_F(HomeCards, StripCardsFollowRowsAndHaveNoFirstItemWithoutRowOne) {
    // The second content has no books, and yet two items are expected: the rule that ends a book
    // card's row does not hold for strips.
    const Contents onlyRowTwo{Collection("a", 2, 2), Collection("b", 2, 1, 1, 0)};
    auto* strip = Card(&onlyRowTwo, 3)->GetComponent<ExtendFunctionUI>();
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(Children(strip->RowOne).empty());
    EXPECT_EQ(Children(strip->RowTwo).size(), 2u) << "no stop rule";
    // Row two is not used as a fallback, so a caller has to cope with null even when the strip has
    // items.
    EXPECT_EQ(strip->GetFirstItem(), nullptr);

    const Contents both{Collection("x", 1, 1), Collection("y", 2, 1)};
    strip = Card(&both, 3)->GetComponent<ExtendFunctionUI>();
    EXPECT_EQ(strip->GetFirstItem(), Children(strip->RowOne).front());
}

TEST_F(HomeCards, AnOperationCardIsOneButtonFromItsFirstContent) {
    CategoryPositionConten first = Collection("Spring reading", 1, 1);
    first.contentId = 77;
    first.coverImg = "http://s/op.png";
    first.relationType = 2;
    first.relationContent = "https://example.test/a";
    first.relationContentAb = "https://example.test/b";
    // The vector copies the content, so the fields above have to be set before this line to reach
    // the card.
    const Contents contents{first, Collection("second", 1, 2), Collection("third", 1, 3)};
    auto* card = Card(&contents, 4)->GetComponent<PageOperateUI>();
    ASSERT_NE(card, nullptr);
    const HomeFunctionResult& shown = card->HomeFunBtn->_data;
    EXPECT_EQ(shown.id, 77);
    EXPECT_EQ(shown.name, "Spring reading");
    EXPECT_EQ(shown.iconUrl, "http://s/op.png");
    EXPECT_EQ(shown.relationType, 2);
    EXPECT_EQ(shown.relationContent, "https://example.test/a");
    EXPECT_EQ(shown.relationContentAb, "https://example.test/b");
    // The cover image fills iconUrl alone; this second address stays unset.
    EXPECT_EQ(shown.iconZhUrl, std::nullopt);
    EXPECT_EQ(card->_mainUi, nullptr) << "no home screen on the stack";
    EXPECT_EQ(card->GetFirstItem(), card->HomeFunBtn->node());
}

TEST_F(HomeCards, UnknownKindsAbsentContentsAndEmptyOperationsGiveNoCard) {
    const Contents some{Single("a", 1, 1)};
    const Contents none;
    EXPECT_EQ(Card(&some, 7), nullptr);
    EXPECT_EQ(Card(&some, 0), nullptr);
    EXPECT_EQ(Card(nullptr, 1), nullptr);
    // An operation card is made from its first content, so an empty list gives none, while a book
    // card can stand with empty rows.
    EXPECT_EQ(Card(&none, 4), nullptr);
    Node* empty = Card(&none, 1);
    ASSERT_NE(empty, nullptr) << "an empty book card is still a card";
    EXPECT_EQ(empty->GetComponent<PageCard>()->GetFirstItem(), nullptr);
}

}  // namespace
}  // namespace folimo::test
