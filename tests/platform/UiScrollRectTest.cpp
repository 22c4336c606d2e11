/*
 * Plays drags and taps on a horizontal scroll view and checks where its content ends up. The
 * fixture builds the scene and runs one frame; a test then picks the movement or inertia it needs,
 * makes its gestures and reads the content's anchored x or the normalized position. The content is
 * 1000 wide in a view of 400, so 600 units can scroll: x is 0 at the left end and -600 at the
 * right.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiTest.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {
// A 400 x 200 view over 1000 x 200 content that starts at its left end.
class UiScrollRect : public test::TestApp {
protected:
    UiScrollRect() {
        Node* canvas = test::MakeRootCanvas();
        view = test::MakeRect(*canvas, "View", {400, 200});
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        content = test::MakeRect(*view, "Content", {1000, 200});
        // With the pivot and both anchors at the left middle, the anchored x is the distance from
        // the view's left edge to the content's left edge.
        content->rectTransform().SetPivot({0, 0.5});
        content->rectTransform().SetAnchorMin({0, 0.5});
        content->rectTransform().SetAnchorMax({0, 0.5});
        scroll = view->AddComponent<ScrollRect>();
        scroll->content = &content->rectTransform();
        scroll->vertical = false;
        scroll->onValueChanged.AddListener([this](Vector2 p) { reported.push_back(p.x); });
        RunFrames(1);
        // Drops whatever the set-up and the first frame reported, so a test sees only what its own
        // gestures cause.
        reported.clear();
    }
    double contentX() const { return content->rectTransform().anchoredPosition().x; }

    Node* view = nullptr;
    Node* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<double> reported;
};
}  // namespace

TEST_F(UiScrollRect, ADragMovesTheContentWithTheFingerAndReportsTheNewPosition) {
    scroll->inertia = false;
    ui::Drag(*view, {150, 0}, {-150, 0}, 10);
    EXPECT_DOUBLE_EQ(contentX(), -300);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 300.0 / 600.0, 1e-9);
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back(), 0.5, 1e-9);
    RunFrames(10);
    EXPECT_DOUBLE_EQ(contentX(), -300) << "without inertia it stays where it was let go";
}

TEST_F(UiScrollRect, AClampedViewNeverShowsPastTheEndsOfItsContent) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // Three drags of 300 ask for 900 units where 600 exist, so the last one pushes against the
    // right end.
    ui::Drag(*view, {150, 0}, {-150, 0}, 3);
    ui::Drag(*view, {150, 0}, {-150, 0}, 3);
    ui::Drag(*view, {150, 0}, {-150, 0}, 3);
    RunFrames(60);
    EXPECT_DOUBLE_EQ(scroll->horizontalNormalizedPosition(), 1);
    EXPECT_DOUBLE_EQ(contentX(), -600);

    scroll->SetHorizontalNormalizedPosition(-0.5);
    EXPECT_DOUBLE_EQ(scroll->horizontalNormalizedPosition(), 0);
}

TEST_F(UiScrollRect, AnElasticViewSpringsBackAndInertiaCarriesAFlick) {
    // Sets no mode, so this test relies on ScrollRect being elastic and having inertia by default.
    ui::Drag(*view, {-150, 0}, {150, 0}, 3);
    EXPECT_GT(contentX(), 0) << "dragged past the left end";
    EXPECT_LT(contentX(), 300) << "with resistance";
    Advance(2);
    EXPECT_NEAR(contentX(), 0, 0.5);

    ui::Drag(*view, {100, 0}, {-100, 0}, 2);
    const double letGo = contentX();
    EXPECT_LT(scroll->velocity().x, 0);
    RunFrames(5);
    EXPECT_LT(contentX(), letGo) << "it glides on";
    Advance(5);
    EXPECT_DOUBLE_EQ(scroll->velocity().x, 0);
}

TEST_F(UiScrollRect, ADragThatStartsOnAButtonScrollsInsteadOfClicking) {
    // The content's centre is 500 from its left edge, so -300 puts the item at 200, the middle of
    // the view.
    Node* item = test::MakeRect(*content, "Item", {100, 100}, {-300, 0});  // in view
    item->AddComponent<Image>();
    int clicks = 0;
    item->AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
    RunFrames(1);
    ui::Drag(*item, {0, 0}, {-100, 0}, 5);
    EXPECT_EQ(clicks, 0);
    EXPECT_LT(contentX(), 0);
    // The button still answers a plain tap, so it was the drag that held back the click.
    ui::Tap(*item);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiScrollRect, ContentOutsideTheMaskTakesNoTouches) {
    // Centred in the content, the item spans x 450 to 550, while the view ends at 400.
    Node* item = test::MakeRect(*content, "FarItem", {100, 100});  // on the screen, right of the view
    item->AddComponent<Image>();
    int clicks = 0;
    item->AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
    RunFrames(1);
    EXPECT_FALSE(ui::Tap(*item));
    EXPECT_EQ(clicks, 0);
}
