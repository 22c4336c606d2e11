/*
 * Checks a list view that makes cells only for the rows in sight and reuses them while scrolling.
 * Build sets up the view, the scroll rect and the cell template; a test then calls InitListView
 * with a Provider, which the list asks for a cell whenever an index comes into view. The provider
 * records each distinct cell in made and each index it fills in bound, so the tests can tell reuse
 * from creation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "UiTestScene.h"
#include "platform/ui/LoopListView.h"
#include "platform/ui/LoopListViewItem.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {
// A 300 x 300 view over cells 100 high (or wide), made from the template "Row".
class UiLoopList : public test::TestApp {
protected:
    void Build(bool vertical) {
        Node* canvas = test::MakeRootCanvas();
        view = test::MakeRect(*canvas, "View", {300, 300});
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        Node* content = test::MakeRect(*view, "Content", {300, 300});
        Node* row = test::MakeRect(*content, "Row", {vertical ? 300.0 : 100.0, vertical ? 100.0 : 300.0});
        row->AddComponent<Text>();
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->content = &content->rectTransform();
        scroll->horizontal = !vertical;
        scroll->vertical = vertical;
        // Without inertia the content stops with the finger, so a drag of 250 scrolls by exactly
        // 250.
        scroll->inertia = false;
        list = view->AddComponent<LoopListView>();
        list->itemTemplates.emplace_back(row);
        RunFrames(1);
    }
    LoopListView::ItemProvider Provider(int tableSize) {
        return [this, tableSize](LoopListView& l, int index) -> LoopListViewItem* {
            // A negative table size means an endless list, where every index is valid, negative
            // ones too.
            if (tableSize >= 0 && (index < 0 || index >= tableSize)) return nullptr;
            LoopListViewItem* item = l.NewListViewItem("Row");
            // The flag stays set on a reused cell, so only newly created ones get into made.
            if (!item->isInitHandlerCalled) {
                item->isInitHandlerCalled = true;
                made.insert(item);
            }
            // A reused cell still holds the text of its old row, so it is written on every bind.
            item->node()->GetComponent<Text>()->SetText(std::to_string(index));
            bound.push_back(index);
            return item;
        };
    }
    std::set<int> ShownIndexes() const {
        std::set<int> out;
        for (auto* item : list->ShownItems()) out.insert(item->itemIndex);
        return out;
    }

    Node* view = nullptr;
    LoopListView* list = nullptr;
    std::set<LoopListViewItem*> made;
    std::vector<int> bound;
};
}  // namespace

TEST_F(UiLoopList, OnlyCellsInViewAreBoundAndScrolledOutCellsAreReused) {
    Build(true);
    list->InitListView(100, Provider(100));
    EXPECT_EQ(ShownIndexes(), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(made.size(), 3u);

    // Finger up by 250: rows 2 to 5 are in view; rows 0 and 1 went out and come back as 4 and 5.
    ui::Drag(*view, {0, -100}, {0, 150}, 5);
    EXPECT_EQ(ShownIndexes(), (std::set<int>{2, 3, 4, 5}));
    // At an offset of 250 the view spans 250 to 550 and touches four rows, so one cell beyond the
    // first three is needed.
    EXPECT_EQ(made.size(), 4u);
    EXPECT_EQ(list->GetShownItemByItemIndex(4)->node()->GetComponent<Text>()->text(), "4");

    bound.clear();
    list->MovePanelToItemIndex(50, 0);
    EXPECT_EQ(ShownIndexes(), (std::set<int>{50, 51, 52}));
    EXPECT_EQ(made.size(), 4u);
    // The jump binds only the rows it lands on, none of those it passes.
    EXPECT_EQ(bound, (std::vector<int>{50, 51, 52}));
    const double y = list->GetShownItemByItemIndex(50)->node()->rectTransform().position().y;
    // A row's position is its centre: 50 above it is the row's top, and 150 above the view's
    // centre is the view's top.
    EXPECT_NEAR(y + 50, view->rectTransform().position().y + 150, 1e-9) << "row 50's top edge is the view's top edge";

    // A cell the provider has none for is left out.
    list->MovePanelToItemIndex(99, 0);
    // 100 rows are 10000 high, so the offset stops at 9700 and row 99 ends up at the bottom.
    EXPECT_EQ(ShownIndexes(), (std::set<int>{97, 98, 99})) << "clamped at the end of the list";
    list->SetListItemCount(98, false);
    // With 98 rows the furthest offset is 9500, so the view moves back to row 95.
    EXPECT_EQ(ShownIndexes(), (std::set<int>{95, 96, 97}));
}

TEST_F(UiLoopList, ALoopingPickerScrollsBothWaysAndSnapsACellToTheMiddle) {
    Build(false);
    list->snapEnabled = true;
    std::vector<int> snapped;
    list->onSnapNearestChanged = [&snapped](LoopListView&, LoopListViewItem& item) { snapped.push_back(item.itemIndex); };
    list->InitListView(-1, Provider(-1));
    list->MovePanelToItemIndex(-3, 0);
    EXPECT_EQ(ShownIndexes(), (std::set<int>{-3, -2, -1}));

    // A short drag that stops between two cells settles on the nearest one.
    ui::Drag(*view, {0, 0}, {-40, 0}, 4);
    Advance(1);
    ASSERT_FALSE(snapped.empty());
    const int nearest = list->CurSnapNearestItemIndex();
    // Cell -2 starts in the middle. After 40 to the left it is 40 off and cell -1 is 60 off, so -2
    // wins and slides back.
    EXPECT_EQ(nearest, -2);
    EXPECT_EQ(snapped.back(), nearest);
    const double cellX = list->GetShownItemByItemIndex(nearest)->node()->rectTransform().position().x;
    EXPECT_NEAR(cellX, view->rectTransform().position().x, 0.5);

    list->SetSnapTargetItemIndex(40);
    Advance(2);
    EXPECT_EQ(list->CurSnapNearestItemIndex(), 40);
    EXPECT_EQ(snapped.back(), 40);
}
