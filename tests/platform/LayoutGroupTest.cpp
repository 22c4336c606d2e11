/*
 * Checks where layout groups put their children and which sizes they report. Each test builds a
 * row or grid under a root canvas, sets up the group, forces a rebuild and then measures the
 * children from the parent's top left corner. The rebuild has to come after the settings, as the
 * positions are computed there. One test also lets an ordinary frame do the layout, after a child
 * is shown again.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {
class LayoutGroups : public test::TestApp {
protected:
    // Appended, not `"C" + std::to_string(i)`: g++ 12 warns falsely (-Wrestrict) on that form.
    template <class N>
    static std::string ChildName(N i) {
        std::string name = "C";
        name += std::to_string(i);
        return name;
    }
    // A 500 x 200 row, its children's left edges measured from its own left edge.
    Node* Row(std::vector<double> widths) {
        // A fresh canvas on each call, so rows do not affect one another; destroying the row's
        // parent removes the whole set.
        Node* canvas = test::MakeRootCanvas();
        Node* row = test::MakeRect(*canvas, "Row", {500, 200});
        for (std::size_t i = 0; i < widths.size(); ++i) test::MakeRect(*row, ChildName(i), {widths[i], 50});
        return row;
    }
    // Positions run from pivot to pivot, so both rects' left edges are added in. With centred
    // pivots, a child 100 wide at x = -195 in a row 500 wide gives -195 - 50 + 250 = 5. Holds
    // without scale or rotation.
    static double LeftEdge(const Node& child) {
        const RectTransform& rt = child.rectTransform();
        return rt.localPosition().x + rt.rect().x - child.parent()->rectTransform().rect().x;
    }
    // The y axis points up, so the child's top is subtracted from the parent's and the result
    // grows downward. With centred pivots, a child 50 high at y = 70 in a row 200 high gives 100 -
    // (70 - 25 + 50) = 5.
    static double TopEdge(const Node& child) {
        const RectTransform& rt = child.rectTransform();
        const Rect parent = child.parent()->rectTransform().rect();
        return parent.y + parent.height - (rt.localPosition().y + rt.rect().y + rt.rect().height);
    }
};
}  // namespace

TEST_F(LayoutGroups, AHorizontalGroupPlacesChildrenByPaddingSpacingAndAlignment) {
    // The expected left edge of the first child and the top edge shared by the three. With padding
    // the content takes 330 x 60, so the spare 170 x 140 goes wholly, by half or not at all before
    // it: 5 and 5, 90 and 75, 175 and 145.
    struct Case {
        TextAnchor alignment;
        double first, top;
    };
    // Three 100-wide children, spacing 10, padding 5 on every side: 320 wide in a 500-wide row.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 5, 5},
        {TextAnchor::MiddleCenter, 5 + (500 - 330) / 2.0, 5 + (200 - 60) / 2.0},
        {TextAnchor::LowerRight, 5 + (500 - 330), 5 + (200 - 60)},
    };
    for (const auto& c : cases) {
        Node* row = Row({100, 100, 100});
        auto* group = row->AddComponent<HorizontalLayoutGroup>();
        group->padding = {5, 5, 5, 5};
        group->spacing = 10;
        // With expansion on, the spare room would be spread among the children and alignment would
        // have nothing left to shift.
        group->childForceExpandWidth = group->childForceExpandHeight = false;
        group->childAlignment = c.alignment;
        LayoutRebuilder::ForceRebuildLayoutImmediate(row->rectTransform());
        for (int i = 0; i < 3; ++i) {
            // The step is a width of 100 plus the spacing of 10.
            EXPECT_DOUBLE_EQ(LeftEdge(*row->GetChild(i)), c.first + i * 110) << static_cast<int>(c.alignment) << " child " << i;
            EXPECT_DOUBLE_EQ(TopEdge(*row->GetChild(i)), c.top) << static_cast<int>(c.alignment);
        }
        EXPECT_DOUBLE_EQ(LayoutUtility::GetPreferredWidth(row->rectTransform()), 330);
        // Takes the canvas with its row away before the next case builds its own.
        Node::Destroy(row->parent());
    }
}

TEST_F(LayoutGroups, ControlledChildrenShareTheSpaceByPreferredAndFlexibleSizes) {
    Node* row = Row({10, 10});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    // Lets the group set the widths, so the 10 given to each child no longer counts.
    group->childControlWidth = true;
    group->childForceExpandWidth = false;
    row->GetChild(0)->AddComponent<LayoutElement>()->preferredWidthValue = 100;
    auto* flexible = row->GetChild(1)->AddComponent<LayoutElement>();
    flexible->preferredWidthValue = 50;
    // The preferred widths use 150 of 500. The spare 350 goes to the one child with a flexible
    // share, which ends at 50 + 350 = 400.
    flexible->flexibleWidthValue = 1;
    LayoutRebuilder::ForceRebuildLayoutImmediate(row->rectTransform());
    EXPECT_DOUBLE_EQ(row->GetChild(0)->rectTransform().rect().width, 100);
    EXPECT_DOUBLE_EQ(row->GetChild(1)->rectTransform().rect().width, 400);
}

TEST_F(LayoutGroups, AFitterSizesContentToItsGroupAndInactiveChildrenTakeNoPlace) {
    Node* row = Row({100, 100, 100});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    // The first two values are left and right, as the width checked below shows.
    group->padding = {5, 5, 0, 0};
    group->spacing = 10;
    group->childForceExpandWidth = false;
    // The row starts 500 wide; the fitter brings it to what its group prefers.
    row->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    row->GetChild(1)->SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(row->rectTransform());
    // The hidden child takes neither its width nor a gap, so one spacing is left between the two
    // shown.
    EXPECT_DOUBLE_EQ(row->rectTransform().rect().width, 5 + 100 + 10 + 100 + 5);
    EXPECT_DOUBLE_EQ(LeftEdge(*row->GetChild(2)), 115);

    // A child shown again is laid out by the next frame without a forced rebuild.
    row->GetChild(1)->SetActive(true);
    RunFrames(1);
    EXPECT_DOUBLE_EQ(row->rectTransform().rect().width, 330);
}

TEST_F(LayoutGroups, AGridFillsRowsOfFixedColumns) {
    Node* canvas = test::MakeRootCanvas();
    Node* grid = test::MakeRect(*canvas, "Grid", {400, 400});
    for (int i = 0; i < 5; ++i) test::MakeRect(*grid, ChildName(i), {1, 1});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {50, 40};
    g->spacing = {10, 5};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 2;
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid->rectTransform());
    // Cells follow one another every 50 + 10 across and 40 + 5 down. Index 4 is in row 4 / 2 = 2,
    // column 0, so its top is 2 * 45 = 90.
    const struct {
        int index;
        double left, top;
    } cells[] = {{0, 0, 0}, {1, 60, 0}, {2, 0, 45}, {4, 0, 90}};
    for (const auto& c : cells) {
        EXPECT_DOUBLE_EQ(LeftEdge(*grid->GetChild(c.index)), c.left) << c.index;
        EXPECT_DOUBLE_EQ(TopEdge(*grid->GetChild(c.index)), c.top) << c.index;
    }
    // Five children in two columns need three rows: 2 * 50 + 10 = 110 wide and 3 * 40 + 2 * 5 =
    // 130 high.
    EXPECT_DOUBLE_EQ(LayoutUtility::GetPreferredWidth(grid->rectTransform()), 110);
    EXPECT_DOUBLE_EQ(LayoutUtility::GetPreferredHeight(grid->rectTransform()), 130);
}
