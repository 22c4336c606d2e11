/*
 * Checks how a rect keeps its placement when its parent changes, when its parent is resized and
 * when it is copied, and how component references behave after a copy or a destroy. Each test
 * builds a small tree under a root canvas and compares positions and sizes worked out by hand.
 * Apart from the last one, they run no frames, so the values must be right as soon as they are
 * read.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {
class UiRectTransform : public test::TestApp {};

// Compares x and y only; a difference in z goes unnoticed.
void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-9) << what;
    EXPECT_NEAR(a.y, b.y, 1e-9) << what;
}
}  // namespace

TEST_F(UiRectTransform, ReparentingKeepsTheWorldPlacementOnlyWhenAsked) {
    Node* canvas = test::MakeRootCanvas();
    Node* a = test::MakeRect(*canvas, "A", {400, 400}, {-300, 0});
    Node* b = test::MakeRect(*canvas, "B", {200, 200}, {300, 100});
    b->rectTransform().SetLocalScale({2, 2, 1});
    Node* child = test::MakeRect(*a, "Child", {50, 50}, {10, 20});

    const Vector3 world = child->rectTransform().position();
    child->SetParent(b, true);
    ExpectNear(child->rectTransform().position(), world, "kept");
    // B doubles its children, so keeping the world scale at 1 takes a local scale of 0.5.
    EXPECT_DOUBLE_EQ(child->rectTransform().lossyScale().x, 1);
    EXPECT_DOUBLE_EQ(child->rectTransform().localScale().x, 0.5);

    // At (-290, 20) on the canvas, that is ((-290 - 300) / 2, (20 - 100) / 2) inside B.
    const Vector2 insideB{-295, -40};
    EXPECT_EQ(child->rectTransform().anchoredPosition(), insideB);
    // Passing false keeps the local values and lets the world position change: under A the child
    // now sits at (-300 - 295, 0 - 40) = (-595, -40).
    child->SetParent(a, false);
    EXPECT_EQ(child->rectTransform().anchoredPosition(), insideB);
    EXPECT_DOUBLE_EQ(child->rectTransform().localScale().x, 0.5) << "local values stay as they are";
}

TEST_F(UiRectTransform, StretchedAnchorsFollowTheParentsSize) {
    Node* canvas = test::MakeRootCanvas();
    Node* parent = test::MakeRect(*canvas, "Parent", {400, 300});
    Node* fill = parent->CreateChild("Fill");
    fill->rectTransform().SetAnchorMin({0, 0});
    fill->rectTransform().SetAnchorMax({1, 1});
    // Offsets run from the anchors, here the parent's bottom left and top right corners, so a
    // negative maximum lies inside the parent.
    fill->rectTransform().SetOffsetMin({10, 20});
    fill->rectTransform().SetOffsetMax({-30, -40});
    // Width is 400 - 10 - 30 = 360 and height 300 - 20 - 40 = 240. With a parent of 500 x 500 the
    // same margins leave 460 x 440.
    EXPECT_EQ(fill->rectTransform().rect().size(), (Vector2{360, 240}));
    parent->rectTransform().SetSizeDelta({500, 500});
    EXPECT_EQ(fill->rectTransform().rect().size(), (Vector2{460, 440}));
}

TEST_F(UiRectTransform, ACopyGetsThePlacementAndPointsIntoItselfNotIntoTheOriginal) {
    Node* canvas = test::MakeRootCanvas();
    Node* view = test::MakeRect(*canvas, "View", {300, 100}, {5, 6});
    view->rectTransform().SetPivot({0, 1});
    Node* content = test::MakeRect(*view, "Content", {900, 100});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = &content->rectTransform();
    auto* group = view->AddComponent<ToggleGroup>();
    auto* toggle = content->AddComponent<Toggle>();
    toggle->SetGroup(group);

    Node* copy = Node::Instantiate(*view, canvas);
    EXPECT_EQ(copy->rectTransform().pivot(), (Vector2{0, 1}));
    EXPECT_EQ(copy->rectTransform().anchoredPosition(), (Vector2{5, 6}));
    EXPECT_EQ(copy->Find("Content")->rectTransform().sizeDelta(), (Vector2{900, 100}));
    // A reference to something inside the copied tree must lead to its counterpart in the copy;
    // otherwise scrolling the copy would move the original's content.
    EXPECT_EQ(copy->GetComponent<ScrollRect>()->content.get(), &copy->Find("Content")->rectTransform());
    EXPECT_EQ(copy->Find("Content")->GetComponent<Toggle>()->group(), copy->GetComponent<ToggleGroup>());
    // An equal count shows that no component was lost or added twice.
    EXPECT_EQ(copy->Components().size(), view->Components().size());
}

TEST_F(UiRectTransform, AReferenceToADestroyedComponentReadsAsNull) {
    Node* canvas = test::MakeRootCanvas();
    Node* view = test::MakeRect(*canvas, "View", {300, 100});
    Node* content = test::MakeRect(*view, "Content", {900, 100});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = &content->rectTransform();
    Node::Destroy(content);
    // Read before any frame has run: the reference is null straight after Destroy, not only once
    // the node is freed.
    EXPECT_EQ(scroll->content.get(), nullptr);
    RunFrames(2);  // the view's frame steps run without it
}
