/*
 * Checks the arithmetic and motion of the tab strip and the category pager, and the labels and
 * selection of a single tab. MakeStrip lays out a scroll view with chosen widths, so the expected
 * scroll points can be worked out by hand. The strip and the pager first turn item widths into
 * points between 0 and 1, then move the shared ScrollRect toward one of them frame by frame until
 * _stopMove is set. Points must therefore be initialised after the layout is built and before any
 * move is requested.
 */
#include <cmath>
#include <string>
#include <vector>

#include "HomeApp.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/resources/ResourcesMgr.h"
#include "home/cards/PageBase.h"
#include "home/tabs/MainPageView.h"
#include "home/tabs/TabToggle.h"
#include "home/tabs/TabToggleViewControl.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "support/RecordedAnalytics.h"

namespace folimo::test {
namespace {

// A horizontal scroll view of width view whose content lays out children of the given widths.
struct Strip {
    Node* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

// Ten widths of 150 with spacing 10 give content 10 x 150 + 9 x 10 = 1590 wide. In a view of 800
// that leaves 790 to scroll.
Strip MakeStrip(Node& parent, double view, const std::vector<double>& widths, double spacing, int leftPadding = 0) {
    Strip s;
    s.view = parent.CreateChild("View");
    s.view->rectTransform().SetSizeDelta({view, 300});
    Node* content = s.view->CreateChild("Content");
    RectTransform& rect = content->rectTransform();
    // Anchors and pivot sit at the left edge, so the content grows to the right and position 0
    // shows its beginning.
    rect.SetAnchorMin({0, 0.5});
    rect.SetAnchorMax({0, 0.5});
    rect.SetPivot({0, 0.5});
    auto* layout = content->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = spacing;
    layout->padding.left = leftPadding;
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    for (std::size_t i = 0; i < widths.size(); ++i)
        content->CreateChild("Item" + std::to_string(i))->rectTransform().SetSizeDelta({widths[i], 100});
    // The first rebuild only serves to work out the preferred width. The content is then given
    // that width, and the second rebuild places the children in it.
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    rect.SetSizeDelta({layout->preferredWidth(), 300});
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    s.content = &rect;
    s.scroll = s.view->AddComponent<ScrollRect>();
    s.scroll->content = &rect;
    s.scroll->vertical = false;
    s.scroll->movementType = ScrollRect::MovementType::Clamped;
    return s;
}

// The ASSERT on the sizes protects the loop from reading past the end of the shorter list. It
// leaves only this helper, not the calling test.
void ExpectPoints(const std::vector<float>& seen, const std::vector<double>& expected, const char* what) {
    ASSERT_EQ(seen.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-4) << what << " " << i;
}

class HomeTabs : public HomeApp {
protected:
    Node& Root() { return *rt().Scene().Find("Canvas/UIRoot"); }
};

TEST_F(HomeTabs, TheStripPointsScrollTowardATabAndEaseInWithinASixthOfASecond) {
    Strip s = MakeStrip(Root(), 800, std::vector<double>(10, 150), 10);
    auto* strip = s.view->AddComponent<TabToggleViewControl>();
    strip->InitViewPoint();
    // Tab i starts at i x 160 of the 790 that can be scrolled: tab 1 at 160 / 790 = 0.2025 and tab
    // 4 at 640 / 790 = 0.8101. Tab 5 would need 800 / 790, so from there on the points are capped
    // at 1.
    ExpectPoints(strip->_tabStartPoint, {0, 0.2025, 0.4051, 0.6076, 0.8101, 1, 1, 1, 1, 1}, "starts");
    // Five tabs with their four gaps take 5 x 150 + 4 x 10 = 790 and fit in 800; a sixth does not.
    EXPECT_EQ(strip->maxTabCount, 5);

    strip->GotoToggleRight(1);
    EXPECT_TRUE(strip->_stopMove) << "tab 1 is in view";
    strip->GotoToggleRight(6);
    ASSERT_FALSE(strip->_stopMove);
    std::vector<double> seen;
    for (int i = 0; i < 4; ++i) {
        RunFrames(1, 0.05);
        seen.push_back(s.scroll->horizontalNormalizedPosition());
    }
    // Each frame moves from the present position toward the target by 6 x the time since the
    // start, capped at 1. At 0.05 s that is 0.3; at 0.10 s 0.3 + 0.7 x 0.6 = 0.72; at 0.15 s 0.72
    // + 0.28 x 0.9 = 0.972; at 0.20 s the cap brings it to 1.
    const std::vector<double> expected{0.3, 0.72, 0.972, 1};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-3) << "frame " << i;
    EXPECT_TRUE(strip->_stopMove);
}

TEST_F(HomeTabs, AStripWithNothingToScrollGetsZeroPointsAndNeverMoves) {
    struct Case {
        const char* name;
        std::vector<double> widths;
    };
    // The second strip is 1820 wide and could scroll, yet a first tab of zero width must also give
    // zero points and no movement.
    for (const Case& c :
         {Case{"all tabs fit", {150, 150}}, Case{"a first tab without width", {0, 900, 900}}, Case{"no tabs", {}}}) {
        Node* holder = Root().CreateChild(c.name);
        Strip s = MakeStrip(*holder, 800, c.widths, 10);
        auto* strip = s.view->AddComponent<TabToggleViewControl>();
        strip->InitViewPoint();
        for (float p : strip->_tabStartPoint) EXPECT_EQ(p, 0) << c.name;
        for (float p : strip->_tabEndPoint) EXPECT_EQ(p, 0) << c.name;
        EXPECT_EQ(strip->maxTabCount, 0) << c.name;
        strip->GotoToggleRight(1);
        EXPECT_TRUE(strip->_stopMove) << c.name;
    }
}

// The pager over three categories of cards [600, 600], [1200], [700, 300], with a bare home panel.
class HomePager : public HomeTabs {
protected:
    // The panel needs its cards and category names before InitViewPagePoint runs, since the points
    // come from the cards and the recorded tab name from the category. The task is left to run by
    // itself, so time is advanced until it has finished, and 60 more frames let the opening move
    // end.
    HomePager() {
        home = Root().CreateChild("Home")->AddComponent<MainUI>();
        s = MakeStrip(Root(), 1000, {600, 600, 1200, 700, 300}, 20, 40);
        auto cards = s.content->node()->Children();
        // Indices into the strip's five children, grouped by category.
        const std::vector<std::vector<int>> categories{{0, 1}, {2}, {3, 4}};
        for (std::size_t c = 0; c < categories.size(); ++c) {
            MainUI::CategoryCards pair;
            for (int i : categories[c]) pair.second.emplace_back(cards[i]->AddComponent<PageBase>());
            home->_pageBases.push_back(pair);
            Category category;
            category.categoryName = "类" + std::to_string(c);
            home->AssignmentMainData.push_back(category);
        }
        pager = s.view->AddComponent<MainPageView>();
        pager->InitViewPagePoint(home, 0).Forget();
        Advance(0.5, 0.01);
        RunFrames(60);
    }
    // Sends only the start and the end of a drag to the pager, so the scroll position does not
    // move by itself. A negative dx is a swipe to the left, toward the next category.
    void EndSwipe(double dx) {
        PointerEventData down;
        down.position = {500, 500};
        pager->OnBeginDrag(down);
        PointerEventData up;
        up.position = {500 + dx, 500};
        pager->OnEndDrag(up);
    }
    // Gives up after 100 frames, so a move that never stops fails the following check instead of
    // hanging.
    void Settle() {
        for (int i = 0; i < 100 && !pager->_stopMove; ++i) RunFrames(1);
    }
    // The two frames let the pager work out its edge state from the new position before a swipe
    // begins.
    void Rest(double at) {
        s.scroll->SetHorizontalNormalizedPosition(at);
        RunFrames(2);
    }

    MainUI* home = nullptr;
    Strip s;
    MainPageView* pager = nullptr;
};

TEST_F(HomePager, PointsFollowTheCategoriesWidths) {
    // P = 40 + 3400 + 4 x 20 = 3520, so the scroll range is 3520 - 40 - 1000 = 2480.
    ExpectPoints(pager->_pageStartPoint, {0, 0.5, 0.991935}, "starts");
    // The second category starts at 600 + 20 + 600 + 20 = 1240, and 1240 / 2480 = 0.5. An end
    // point puts the category's right side at the view's right side. The first includes the left
    // padding: (1220 + 40 - 1000) / 2480 = 0.104839. The second does not: (2440 - 1000) / 2480 =
    // 0.580645. The last is 1.
    ExpectPoints(pager->_pageEndPoint, {0.104839, 0.580645, 1}, "ends");
}

TEST_F(HomePager, AMoveTakesTheSameFramesAtAnyFrameTimeAndWaitsWhileDragging) {
    for (double dt : {1.0 / 30, 1.0 / 144}) {
        // Returning to the start gives both frame times the same distance to cover.
        pager->GotoPageStart(0);
        Settle();
        pager->GotoPageStart(2);
        int frames = 0;
        while (!pager->_stopMove && frames < 100) {
            RunFrames(1, dt);
            ++frames;
        }
        // The pager steps per frame and not per second, so the count is the same at 30 and at 144
        // frames a second. The tab strip above goes by elapsed time instead.
        EXPECT_EQ(frames, 32) << dt;
        // The points are floats while the scroll position is a double, so it is narrowed before
        // comparing.
        EXPECT_FLOAT_EQ(static_cast<float>(s.scroll->horizontalNormalizedPosition()), pager->_pageStartPoint[2]) << dt;
    }
    pager->GotoPageStart(0);
    Settle();
    pager->GotoPageStart(1);
    // Set by hand in place of a real drag; the requested move stays pending and the position must
    // not change.
    pager->_isDrag = true;
    RunFrames(10);
    EXPECT_EQ(s.scroll->horizontalNormalizedPosition(), 0) << "no step while dragging";
}

TEST_F(HomePager, SwipesChangeCategoryOnlyFromAnEdgeAndNeverPastTheLast) {
    RecordedAnalytics().events.clear();
    // Resting on a category's end point is what makes the state right, and only from there may a
    // left swipe go on to the next category.
    pager->GotoPageEnd(1);
    RunFrames(60);
    ASSERT_EQ(pager->_PagePosState, PagePosState::right);
    EndSwipe(-200);
    EXPECT_EQ(pager->_curPage, 2) << "a left swipe at the right edge goes on";
    EXPECT_EQ(pager->_targetMovePoint, pager->_pageStartPoint[2]);
    ASSERT_FALSE(RecordedAnalytics().events.empty());
    EXPECT_EQ(RecordedAnalytics().events.back().properties["Tab Name"], "类2");

    RunFrames(60);
    // The move above stopped at the start point 0.991935, just short of the end, so the view is
    // put at 1 by hand.
    Rest(0.9);
    Rest(1);
    EndSwipe(-200);
    EXPECT_EQ(pager->_curPage, 2) << "the last category has no right edge";

    pager->GotoPageStart(1);
    RunFrames(60);
    // 0.55 lies between the second category's start at 0.5 and its end at 0.580645, so neither
    // edge is showing.
    Rest(0.55);
    ASSERT_EQ(pager->_PagePosState, PagePosState::other);
    EndSwipe(-200);
    EXPECT_EQ(pager->_curPage, 1) << "begun inside the category";
    EXPECT_TRUE(pager->_stopMove);
}

// Going back lands on the end of the previous category, not on its start, so reading continues
// where the two meet. Going forward lands on a start point.
TEST_F(HomePager, ARightSwipeOverTheLeftEdgeLandsAtThePreviousCategorysEnd) {
    pager->GotoPageStart(2);
    RunFrames(60);
    ASSERT_EQ(pager->_PagePosState, PagePosState::left);
    EndSwipe(200);
    EXPECT_EQ(pager->_curPage, 1);
    RunFrames(60);
    EXPECT_NEAR(s.scroll->horizontalNormalizedPosition(), pager->_pageEndPoint[1], 1e-4);

    pager->GotoPageStart(0);
    RunFrames(60);
    EndSwipe(200);
    EXPECT_EQ(pager->_curPage, 0) << "clamped at the first";
}

TEST_F(HomeTabs, APagerWithOneCategoryOrNoCardsHasFixedPoints) {
    auto* bare = Root().CreateChild("Home")->AddComponent<MainUI>();
    Strip s = MakeStrip(Root(), 1000, {1200}, 20, 40);
    auto* pager = s.view->AddComponent<MainPageView>();
    // The panel has no cards yet, so the pager must finish without points and without moving.
    pager->InitViewPagePoint(bare, 0).Forget();
    Advance(0.6, 0.01);
    EXPECT_TRUE(pager->_pageStartPoint.empty()) << "no cards, no points";
    EXPECT_TRUE(pager->_stopMove);

    MainUI::CategoryCards pair;
    pair.second.emplace_back(s.content->node()->GetChild(0)->AddComponent<PageBase>());
    bare->_pageBases.push_back(pair);
    pager->InitViewPagePoint(bare, 0).Forget();
    Advance(0.6, 0.01);
    // A single category gets the fixed points 0 and 1 whatever the width of its card. The same
    // pager is initialised a second time here, so a repeated call has to replace the empty result.
    ExpectPoints(pager->_pageStartPoint, {0}, "start");
    ExpectPoints(pager->_pageEndPoint, {1}, "end");
}

// A tab of the shipped template, set up as the home screen does.
class HomeTab : public HomeTabs {
protected:
    // The tab is given index 3, and its action adds the index to actions, so a test sees both
    // whether it ran and with which value.
    TabToggle* Tab(std::optional<std::string> chinese, std::optional<std::string> english) {
        TabToggle* tab = ResourcesMgr::Instance().CreateItem<TabToggle>(UILayoutConstants::TabPath);
        tab->node()->SetParent(&Root(), false);
        Category category;
        category.categoryName = std::move(chinese);
        category.categoryEnName = std::move(english);
        tab->Init(
            category, 3, [this](int i) { actions.push_back(i); }, "", "");
        return tab;
    }
    // The prefix tells which of the two text nodes is active. The check inside also fails when
    // both or neither are, so exactly one may show.
    static std::string Shown(TabToggle* tab) {
        const bool latin = tab->name->node()->activeSelf();
        EXPECT_NE(latin, tab->nameChinese->node()->activeSelf());
        return (latin ? "name:" : "nameChinese:") + (latin ? tab->name : tab->nameChinese)->text();
    }
    std::vector<int> actions;
};

TEST_F(HomeTab, LabelsFollowTheInterfaceLanguageAndTheFirstCharacter) {
    struct Case {
        std::optional<std::string> chinese, english;
        std::string inChinese, inEnglish;
    };
    // The first character chooses the text node: "Picture books" goes to name, while "3D books"
    // goes to nameChinese even in English because it begins with a digit. A missing or empty label
    // shows 文本缺失, and only in the language that lacks it: with no Chinese name but "Songs" in
    // English, the English label is still shown.
    const Case kCases[] = {
        {"绘本", "Picture books", "nameChinese:绘本", "name:Picture books"},
        {"3D绘本", "3D books", "nameChinese:3D绘本", "nameChinese:3D books"},
        {"", "", "nameChinese:文本缺失", "nameChinese:文本缺失"},
        {std::nullopt, "Songs", "nameChinese:文本缺失", "name:Songs"},
    };
    for (const Case& c : kCases) {
        LocaliZationMgr::SetLanguage(LanguageTypeVorn::ChineseSimplified);
        TabToggle* tab = Tab(c.chinese, c.english);
        EXPECT_EQ(Shown(tab), c.inChinese);
        // Init is not repeated, so the active tab has to relabel itself when the language changes.
        LocaliZationMgr::SetLanguage(LanguageTypeVorn::English);
        EXPECT_EQ(Shown(tab), c.inEnglish) << "a language switch relabels an active tab";
    }
}

TEST_F(HomeTab, SelectionColoursTheLabelsAndRunsTheActionUnlessToldNotToMove) {
    TabToggle* tab = Tab("绘本", "Books");
    const Color def{10 / 255.0, 112 / 255.0, 177 / 255.0, 1}, sel{224 / 255.0, 135 / 255.0, 31 / 255.0, 1};
    // Red, green and blue may differ slightly because they come from divisions by 255; alpha must
    // match exactly.
    const auto near = [](const Color& a, const Color& b) {
        return std::abs(a.r - b.r) < 1e-4 && std::abs(a.g - b.g) < 1e-4 && std::abs(a.b - b.b) < 1e-4 && a.a == b.a;
    };
    tab->SetIsOnDontMove(true, false);
    EXPECT_TRUE(near(tab->name->color, sel));
    EXPECT_TRUE(actions.empty()) << "shown selected without moving";
    // The ban on moving covers that one call only, so later selections run the action again.
    EXPECT_TRUE(tab->ismove);
    tab->SetIsOnDontMove(false, true);
    EXPECT_TRUE(near(tab->nameChinese->color, def));
    tab->SetIsOnDontMove(true, true);
    // A single entry shows that switching the tab off just before did not run the action, although
    // moving was allowed then.
    EXPECT_EQ(actions, std::vector<int>{3});
}

}  // namespace
}  // namespace folimo::test
