/*
 * Tests small interface widgets and helpers on nodes built in code: backgrounds, a sliding switch,
 * a press effect, nested scroll lists, rich text tags, and nodes that follow others. Tests set a
 * component's fields first and then run frames, because several widgets take their starting values
 * in their first frame. Touches are queued on the event system by hand where single moves matter,
 * and otherwise made with ui::Tap or ui::Drag. The NestedLists fixture builds one scroll list
 * inside another for the two tests on who gets a drag.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "framework/widgets/BGControlUI.h"
#include "framework/widgets/BgResizeCtrl.h"
#include "framework/widgets/OFF.h"
#include "framework/widgets/ResizeButton.h"
#include "framework/widgets/RichTextTools.h"
#include "framework/widgets/Rotate.h"
#include "framework/widgets/ScrollRectItemControl.h"
#include "framework/widgets/UIUtils.h"
#include "framework/ui/UIManager.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/image/Sprite.h"
#include "platform/ui/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTest.h"
#include "platform/UiTestScene.h"
#include "support/AppSceneApp.h"
#include "support/TestApp.h"

using namespace folimo;
using namespace folimo::test;

namespace {

class Widgets : public TestApp {};

TEST_F(Widgets, BgResizeCtrlCoversOrFitsTheScreenAndKeepsItsFirstSize) {
    Screen::SetResolution(2160, 1080);
    struct Case {
        bool cover;
        Vector2 size;
    };
    // The picture is 1920 x 1080 and the screen 2160 x 1080, so the width asks for a factor of
    // 2160 / 1920 = 1.125 and the height for 1. Covering takes the larger, giving 2160 x 1215;
    // fitting takes the smaller and leaves 1920 x 1080.
    for (const Case c : {Case{true, {2160, 1215}}, Case{false, {1920, 1080}}}) {
        SCOPED_TRACE(c.cover ? "cover" : "fit");
        Node* canvas = MakeRootCanvas();
        Node* bg = MakeRect(*canvas, "Bg", {1920, 1080});
        auto* ctrl = bg->AddComponent<BgResizeCtrl>();
        // Has to be set before the first frame, as the resize happens when the component starts.
        ctrl->FixMaxRatio = c.cover;
        RunFrames(1);  // resized when it starts
        EXPECT_EQ(bg->rectTransform().rect().size(), c.size);
        // The resized picture already covers or fits the screen, so its size alone would not show
        // which size the second call started from. That is why bgSize is checked as well.
        ctrl->ResizeBg();
        EXPECT_EQ(ctrl->bgSize(), (Vector2{1920, 1080})) << "a second call keeps the size it was made for";
        EXPECT_EQ(bg->rectTransform().rect().size(), c.size);
        Node::Destroy(canvas);
    }
}

TEST_F(Widgets, BGControlUIStepsWithWrapAroundAndWaitsForItsFlag) {
    Node* root = MakeRootCanvas();
    auto* ctrl = root->AddComponent<BGControlUI>();
    std::vector<Image*> images;
    for (const char* name : {"Bg", "Bg1", "Bg2"}) images.push_back(MakeRect(*root, name, {10, 10})->AddComponent<Image>());
    ctrl->Bg = images[0];
    ctrl->Bg1 = images[1];
    ctrl->Bg2 = images[2];
    // Built at creation, so a control made in code builds it again.
    ctrl->Bgs = {ctrl->Bg, ctrl->Bg1, ctrl->Bg2};
    // True only when the image at the index is the one active image and also the last child of the
    // root; later siblings are drawn over earlier ones.
    auto shows = [&](int index) {
        for (int i = 0; i < 3; ++i)
            if (images[i]->node()->activeSelf() != (i == index)) return false;
        return images[index]->node()->GetSiblingIndex() == static_cast<int>(root->childCount()) - 1;
    };
    // Left moves the index up and right moves it down, modulo three: 2 goes to 0, and 0 goes back
    // to 2.
    ctrl->CurIndex = 2;
    ctrl->FadeLeft();
    EXPECT_EQ(ctrl->CurIndex, 0);
    EXPECT_TRUE(shows(0)) << "from Bg2, left wraps to Bg, drawn on top";
    ctrl->FadeRight();
    EXPECT_EQ(ctrl->CurIndex, 2);
    EXPECT_TRUE(shows(2)) << "from Bg, right wraps to Bg2";
    ctrl->fadeAniIsOver = false;
    ctrl->FadeLeft();
    ctrl->FadeRight();
    EXPECT_EQ(ctrl->CurIndex, 2) << "nothing moves while a change is under way";
    EXPECT_TRUE(shows(2));
}

TEST_F(Widgets, OFFStartsInPlaceAndATapSlidesBackAndReportsOnce) {
    Node* root = MakeRootCanvas();
    Node* switchNode = MakeRect(*root, "Switch", {200, 80});
    switchNode->AddComponent<Image>();
    auto* toggle = switchNode->AddComponent<Toggle>();
    Node* bg = MakeRect(*switchNode, "OnBg", {200, 80});
    // The knob is laid out at the off end. The on end is its mirror image, so x goes from -50 to
    // 50 while y stays 4.
    Node* knobNode = MakeRect(*switchNode, "Knob", {60, 60}, {-50, 4});
    auto* knob = knobNode->AddComponent<Image>();
    // The knob takes no touches itself, so a tap landing on it still belongs to the switch
    // beneath.
    knob->raycastTarget = false;
    auto* off = switchNode->AddComponent<OFF>();
    off->toggle = toggle;
    off->bg = bg;
    off->offBG = knob;
    // Neither sprite has a texture. They only need to be two different objects, since the checks
    // compare which one the knob holds.
    off->on = Sprite::Create(nullptr, "on");
    off->off = Sprite::Create(nullptr, "off");
    std::vector<bool> changes;
    // Init places the knob without sliding and without calling back, so the vector stays empty
    // until the first tap.
    off->Init(true, [&](bool on) { changes.push_back(on); });

    EXPECT_EQ(knobNode->rectTransform().localPosition(), (Vector3{50, 4, 0})) << "at the on end at once";
    EXPECT_TRUE(bg->activeSelf());
    EXPECT_EQ(knob->sprite(), off->on);
    EXPECT_TRUE(changes.empty()) << "setting up reports nothing";

    ASSERT_TRUE(ui::Tap(*switchNode));
    EXPECT_EQ(changes, std::vector<bool>{false});
    EXPECT_FALSE(bg->activeSelf());
    EXPECT_EQ(knob->sprite(), off->off);
    EXPECT_NE(knobNode->rectTransform().localPosition().x, -50) << "it slides rather than jumps";
    // A tenth of a second is enough for the slide to end. The count is read again afterwards, to
    // show that arriving does not report a second time.
    Advance(0.1);
    EXPECT_EQ(knobNode->rectTransform().localPosition(), (Vector3{-50, 4, 0}));
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(Widgets, ResizeButtonGrowsWhilePressedAndIsRestoredWhenDraggedOff) {
    Node* root = MakeRootCanvas();
    Node* button = MakeRect(*root, "Button", {100, 100});
    // Starting from 2 rather than 1 shows that the press multiplies the present scale by 1.2 (2
    // becomes 2.4, and z goes from 1 to 1.2) and that the release brings back the starting scale,
    // not a scale of one.
    button->rectTransform().SetLocalScale({2, 2, 1});
    button->AddComponent<Image>();
    button->AddComponent<ResizeButton>();
    auto& events = EventSystem::current();
    const Vector2 centre = ui::ScreenCenter(*button);
    events.QueueTouch(0, TouchPhase::Began, centre);
    RunFrames(1);
    EXPECT_EQ(button->rectTransform().localScale(), (Vector3{2.4, 2.4, 1.2}));
    // At 500 to the right the finger is far outside the button, so the touch ends off it. Each
    // phase gets its own frame so that the event system handles them one after the other.
    events.QueueTouch(0, TouchPhase::Moved, centre + Vector2{500, 0});
    RunFrames(1);
    events.QueueTouch(0, TouchPhase::Ended, centre + Vector2{500, 0});
    RunFrames(1);
    EXPECT_EQ(button->rectTransform().localScale(), (Vector3{2, 2, 1}));
}

// An outer list of pages holding an inner list, both wider than their views.
class NestedLists : public TestApp {
protected:
    NestedLists() {
        Node* root = MakeRootCanvas();
        outer = MakeList(*root, "Outer", {1600, 800});
        inner = MakeList(*outer->content->node(), "Inner", {800, 400});
        // Clamped content cannot be pulled past its end, so the inner list's position can be
        // compared exactly in the drag tests.
        inner->movementType = ScrollRect::MovementType::Clamped;
        control = inner->node()->AddComponent<ScrollRectItemControl>();
        control->ParentScrollRect = outer;
        // Lets the lists and the control start before a test reads their positions.
        RunFrames(1);
    }

    static ScrollRect* MakeList(Node& parent, const char* name, Vector2 view) {
        Node* n = MakeRect(parent, name, view);
        n->AddComponent<Image>();
        auto* list = n->AddComponent<ScrollRect>();
        list->vertical = false;
        // Without inertia a list stops with the finger, and no later frame changes the position
        // being checked.
        list->inertia = false;
        // The content is three times as wide as its view, which leaves two view widths to scroll:
        // 3200 for the outer list. With pivot and anchors at the left edge, x is 0 at the start
        // and falls as the list scrolls on, reaching -1600 at the outer list's middle.
        Node* content = MakeRect(*n, "Content", {view.x * 3, view.y});
        content->rectTransform().SetPivot({0, 0.5});
        content->rectTransform().SetAnchorMin({0, 0.5});
        content->rectTransform().SetAnchorMax({0, 0.5});
        list->content = &content->rectTransform();
        return list;
    }

    double X(const ScrollRect* list) const { return list->content->anchoredPosition().x; }

    ScrollRect* outer = nullptr;
    ScrollRect* inner = nullptr;
    ScrollRectItemControl* control = nullptr;
};

TEST_F(NestedLists, ADragTowardsAnEndTheInnerListReachedGoesToTheOuterList) {
    // In the middle the outer list has room to move either way, so staying still cannot be put
    // down to having reached its own end.
    outer->SetHorizontalNormalizedPosition(0.5);
    const double outerStart = X(outer), innerStart = X(inner);
    ASSERT_EQ(control->PosType, ConnectPosType::Left);
    // The inner list is at its left end, so a drag to the right has nothing left to uncover there.
    // Of the 300 only more than 100 has to reach the outer list, which leaves room for travel used
    // up before the drag is passed on.
    ui::Drag(*inner->node(), {0, 0}, {300, 0}, 6);
    EXPECT_GT(X(outer), outerStart + 100) << "the outer list follows the finger";
    EXPECT_EQ(X(inner), innerStart) << "the inner list stays at its end";
    EXPECT_FALSE(outer->dragging()) << "the end of the drag reached the outer list";
}

TEST_F(NestedLists, ADragThatFirstMovesAwayFromTheEndStaysWithTheInnerList) {
    outer->SetHorizontalNormalizedPosition(0.5);
    const double outerStart = X(outer), innerStart = X(inner);
    auto& events = EventSystem::current();
    const Vector2 at = ui::ScreenCenter(*inner->node());
    events.QueueTouch(0, TouchPhase::Began, at);
    RunFrames(1);
    double innerMidDrag = innerStart;
    // These are distances from where the touch began, not steps between moves. The finger goes 200
    // to the left, returns to its start and ends 300 to the right of it, which from the outset
    // would have been a drag for the outer list.
    for (double dx : {-20.0, -60.0, -200.0, 0.0, 150.0, 300.0}) {
        events.QueueTouch(0, TouchPhase::Moved, at + Vector2{dx, 0});
        RunFrames(1);
        // Read at the farthest point left, since the way back undoes the scrolling before the drag
        // ends.
        if (dx == -200.0) innerMidDrag = X(inner);
    }
    events.QueueTouch(0, TouchPhase::Ended, at + Vector2{300, 0});
    RunFrames(1);
    EXPECT_LT(innerMidDrag, innerStart) << "the inner list scrolled left";
    EXPECT_EQ(X(outer), outerStart) << "tested once, when it went left; back past the end is still the inner's";
    EXPECT_FALSE(outer->dragging());
    EXPECT_FALSE(control->NeedMoveParent);
}

TEST_F(Widgets, AddChildrenInLayoutGroupShowsExactlyTheCountAsked) {
    Node* root = MakeRootCanvas();
    // The template stands outside the scene. Its odd scale and position make it visible whether a
    // new copy had them reset.
    Node item("Item");
    item.AddComponent<Image>();
    item.rectTransform().SetLocalScale({3, 3, 1});
    item.rectTransform().SetLocalPosition({40, 40, 0});
    struct Case {
        int children, asked;
    };
    // With 7 children and 5 asked, the last two stay in the group but inactive. With 3 and 5, two
    // copies are added at indices 3 and 4. The group therefore ends with the larger of the two
    // numbers.
    for (const Case c : {Case{7, 5}, Case{3, 5}}) {
        SCOPED_TRACE(std::to_string(c.children) + " children, " + std::to_string(c.asked) + " asked");
        Node* group = MakeRect(*root, "Group", {500, 100});
        std::vector<Node*> existing;
        for (int i = 0; i < c.children; ++i) existing.push_back(Node::Instantiate(item, group));
        const auto listed = UIUtils::AddChildrenInLayoutGroup<Image>(group, &item, c.asked);
        ASSERT_EQ(listed.size(), static_cast<std::size_t>(c.asked));
        ASSERT_EQ(group->childCount(), static_cast<std::size_t>(std::max(c.children, c.asked))) << "none destroyed";
        for (std::size_t i = 0; i < group->childCount(); ++i) {
            Node* child = group->GetChild(i);
            EXPECT_EQ(child->activeSelf(), static_cast<int>(i) < c.asked) << i;
            if (static_cast<int>(i) < c.asked) {
                EXPECT_EQ(listed[i]->node(), child) << i;
            }
            // Only copies made by the call have their scale and position reset; children that were
            // there before are not checked for it.
            if (static_cast<int>(i) >= c.children) {
                EXPECT_EQ(child->rectTransform().localScale(), Vector3::one()) << "a new copy, " << i;
                EXPECT_EQ(child->rectTransform().localPosition(), Vector3{}) << "a new copy, " << i;
            }
        }
        Node::Destroy(group);
    }
}

TEST_F(Widgets, RichTextNamesTheHeartAndCountsTokens) {
    EXPECT_EQ(RichTextTools::IconTag("jifen"), R"(<sprite="EmojiOne" name="jifen">)");
    EXPECT_EQ(RichTextStr::HeartAwardStr(1), R"(1 token ( <sprite="EmojiOne" name="taoxin"> x 1 ))");
    EXPECT_EQ(RichTextStr::HeartAwardStr(3), R"(3 tokens ( <sprite="EmojiOne" name="taoxin"> x 3 ))");
    // Zero takes the singular just as one does; three takes the plural.
    EXPECT_EQ(RichTextStr::HeartAwardStr(0), R"(0 token ( <sprite="EmojiOne" name="taoxin"> x 0 ))");
}

TEST_F(Widgets, RotateTurnsAboutTheVerticalAxisByFrameTime) {
    Node* root = MakeRootCanvas();
    Node* spinner = MakeRect(*root, "Spinner", {50, 50});
    spinner->rectTransform().SetLocalEulerAngles({10, 20, 30});
    spinner->AddComponent<Rotate>();
    // A frame of zero length starts the component without turning it, so the starting angle is
    // still 20.
    RunFrames(1, 0);  // starts: takes the angles it has
    Advance(0.5, 0.05);
    const Vector3 a = spinner->rectTransform().localEulerAngles();
    // Half a second adds 50 degrees to the starting 20, which makes 100 degrees a second. The turn
    // is summed over steps of 0.05 s, so y is compared with a tolerance, while x and z must not
    // change at all.
    EXPECT_NEAR(a.y, 70, 1e-9);
    EXPECT_EQ(a.x, 10);
    EXPECT_EQ(a.z, 30);
}

TEST_F(Widgets, BindBornPutsTheNodeOnTheBoneAtItsScale) {
    std::string error;
    auto data = SkeletonData::Parse(R"({"bones": {"hand": {"x": 40, "y": 30, "scaleX": 2, "scaleY": 2}}})", "hero", error);
    ASSERT_TRUE(data) << error;
    Node* canvas = MakeRootCanvas();
    auto* skeleton = MakeRect(*canvas, "Hero", {200, 200}, {100, 50})->AddComponent<SkeletonGraphic>();
    skeleton->SetSkeletonData(std::make_shared<const SkeletonData>(std::move(*data)));
    // The star's own position and scale are meant to be lost: under the follower it sits at zero
    // with scale one, and the bone decides the rest.
    Node* star = MakeRect(*canvas, "Star", {20, 20}, {-300, 7});
    star->rectTransform().SetLocalScale({3, 3, 1});
    UIUtils::BindBorn(star, skeleton, "hand");
    RunFrames(1);
    Node* follow = star->parent();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->name(), "boneFollow");
    EXPECT_EQ(follow->parent(), canvas) << "beside where the node was";
    EXPECT_EQ(star->rectTransform().localPosition(), Vector3{});
    EXPECT_EQ(star->rectTransform().localScale(), Vector3::one());
    // The skeleton's place (100, 50) plus the bone's (40, 30).
    EXPECT_EQ(follow->rectTransform().anchoredPosition(), (Vector2{140, 80}));
    EXPECT_EQ(follow->rectTransform().localScale().x, 2) << "the bone's scale is followed too";
}

class FollowPosition : public AppSceneApp {};

TEST_F(FollowPosition, AnOriginLandsOverItsTargetByPivotAndScale) {
    Node* root = UIManager::Instance()->canvasRoot;
    Node* target = MakeRect(*root, "Target", {100, 60}, {300, 200});
    target->rectTransform().SetLocalScale({2, 2, 1});
    // The origin's parent is not the target's, so the target's position has to be converted: (300,
    // 200) seen from a holder at (-200, -100) is (500, 300).
    Node* holder = MakeRect(*root, "Holder", {400, 400}, {-200, -100});
    Node* origin = MakeRect(*holder, "Origin", {10, 10});
    UIUtils::FollowPos(origin, target);
    // The target's centre in the holder's space is (500, 300); then half the target's scaled
    // width to the right and half its scaled height down.
    const Vector3 p = origin->rectTransform().localPosition();
    // With the target's scale of 2 the expected point is (600, 240).
    EXPECT_NEAR(p.x, 500 + 0.5 * 100 * 2, 1e-6);
    EXPECT_NEAR(p.y, 300 - 0.5 * 60 * 2, 1e-6);

    // Emptied so that the count below holds only the one error that the null target causes.
    log.Clear();
    UIUtils::FollowPos(origin, nullptr);
    EXPECT_EQ(origin->rectTransform().localPosition(), p) << "nothing moves";
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
