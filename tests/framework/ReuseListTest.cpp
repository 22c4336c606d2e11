/*
 * Pins down how ReuseList hands out, takes back, adds and drops items. The list grows when an item
 * is asked for and none is free, and shrinks when a recycle leaves enough of it free, so the tests
 * drive it through those two calls and compare item addresses with list positions. Item counts its
 * own inits and recycles to show that refused calls do not reach it.
 */
#include <gtest/gtest.h>

#include "framework/pool/ReuseList.h"

using namespace folimo;

namespace {
struct Item : ReuseItem {
    int inits = 0;
    int recycles = 0;
    void OnInit() override {
        ReuseItem::OnInit();
        ++inits;
    }
    void OnRecycle() override {
        ReuseItem::OnRecycle();
        ++recycles;
    }
};

int FreeCount(ReuseList<Item>& list) {
    int free = 0;
    for (int i = 0; i < list.Count(); ++i) free += list[i].IsFree() ? 1 : 0;
    return free;
}
}  // namespace

TEST(ReuseList, GrowsByDoublingWhenNoItemIsFree) {
    ReuseList<Item> list;
    struct Step { int get; int count; int index; };
    // An empty list starts with four items. The fifth request finds all four in use, doubles the
    // list to eight and gets index 4; the ninth doubles it to sixteen and gets index 8.
    constexpr Step kSteps[] = {{1, 4, 0}, {2, 4, 1}, {4, 4, 3}, {5, 8, 4}, {8, 8, 7}, {9, 16, 8}};
    int done = 0;
    for (const Step& step : kSteps) {
        Item* item = nullptr;
        // The counter carries over between rows, so a row requests only what is missing to reach
        // its total.
        for (; done < step.get; ++done) item = &list.GetFreeItem();
        EXPECT_EQ(list.Count(), step.count) << "after get " << step.get;
        EXPECT_EQ(item, &list[step.index]) << "get " << step.get << " hands out the first free item";
        EXPECT_FALSE(item->IsFree());
        EXPECT_EQ(item->inits, 1);
    }
}

TEST(ReuseList, HandsOutTheFirstFreeItemInListOrder) {
    ReuseList<Item> list;
    for (int i = 0; i < 4; ++i) list.GetFreeItem();
    // Recycled in the order 2, 1 but handed out as 1, 2: position decides, not the time of
    // recycling.
    list.RecycleAt(2);
    list.RecycleAt(1);
    EXPECT_EQ(&list.GetFreeItem(), &list[1]);
    EXPECT_EQ(&list.GetFreeItem(), &list[2]);
    EXPECT_EQ(list.Count(), 4);
}

TEST(ReuseList, ShrinksByHalfFromTheEndOnceThreeQuartersAreFree) {
    ReuseList<Item> list;
    std::vector<Item*> items;
    for (int i = 0; i < 8; ++i) items.push_back(&list.GetFreeItem());
    for (int i : {6, 5, 3, 2, 0}) list.Recycle(items[static_cast<std::size_t>(i)]);
    ASSERT_EQ(list.Count(), 8) << "five of eight free is below three quarters";

    // Reaches 6/8, exactly three quarters, so the limit itself triggers the shrink. Items 6, 5, 4
    // and 3 are dropped, leaving 0, 1, 2 and 7.
    list.Recycle(items[4]);  // six of eight free

    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(FreeCount(list), 2);
    // The four free items nearest the end went; the two in use kept their order.
    EXPECT_EQ(&list[1], items[1]);
    EXPECT_EQ(&list[3], items[7]);
    EXPECT_TRUE(list[0].IsFree());
    EXPECT_TRUE(list[2].IsFree());
}

TEST(ReuseList, AListOfFourNeverShrinks) {
    ReuseList<Item> list;
    for (int i = 0; i < 4; ++i) list.GetFreeItem();
    // All four are free, well over three quarters, yet the list keeps its smallest size.
    for (int i = 0; i < 4; ++i) list.RecycleAt(i);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(FreeCount(list), 4);
}

TEST(ReuseList, RecyclingAFreeOrForeignItemChangesNothing) {
    ReuseList<Item> list;
    Item& a = list.GetFreeItem();
    list.GetFreeItem();
    list.Recycle(&a);
    Item foreign;
    // Puts the foreign item in use, so that it is refused for not belonging to the list rather
    // than for being free.
    foreign.OnInit();

    list.Recycle(&a);
    list.Recycle(&foreign);
    list.Recycle(nullptr);
    list.RecycleAt(-1);
    // One past the last valid index, as the list holds four items.
    list.RecycleAt(4);

    EXPECT_EQ(a.recycles, 1);
    EXPECT_EQ(foreign.recycles, 0);
    EXPECT_EQ(FreeCount(list), 3);
    EXPECT_EQ(&list.GetFreeItem(), &a) << "the free count stayed right";
}

TEST(ReuseList, ItemsDroppedDuringAWalkLiveUntilTheWalkEnds) {
    ReuseList<Item> list;
    std::vector<Item*> items;
    for (int i = 0; i < 8; ++i) items.push_back(&list.GetFreeItem());
    for (int i = 0; i < 5; ++i) list.Recycle(items[static_cast<std::size_t>(i)]);
    {
        // While the pin exists, items the list drops are kept alive, so code walking the list can
        // recycle without losing the item it holds. Here 5, 4, 3 and 2 are dropped; items[5] may
        // be read only until the pin's block ends.
        ReuseList<Item>::Pin pin(list);
        list.Recycle(items[5]);  // shrinks: items[5] leaves the list
        ASSERT_EQ(list.Count(), 4);
        EXPECT_EQ(items[5]->recycles, 1) << "still alive while the walk runs";
    }
    EXPECT_EQ(list.Count(), 4);
}
