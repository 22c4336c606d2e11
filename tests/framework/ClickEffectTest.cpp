/*
 * Drives the touch effect of the app scene with queued touches and looks at the copies it puts
 * under its node. Queued touches are handled when frames run, so each test advances time before it
 * counts or measures. The children of that node are the template and the copies made from it, and
 * the helpers leave the template out.
 */
#include <gtest/gtest.h>

#include "framework/widgets/ClickEffectUI.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiTest.h"
#include "support/AppSceneApp.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// The app's touch effect, as every tap in the window shows it.
class ClickEffect : public AppSceneApp {
protected:
    ClickEffectUI& effects() {
        auto* ui = rt().Scene().GetComponentInChildren<ClickEffectUI>();
        EXPECT_NE(ui, nullptr) << "the app scene carries the touch effect";
        return *ui;
    }
    // The effect copies that are showing.
    int Shown() {
        int n = 0;
        for (Node* child : effects().node()->Children())
            if (child != effects().go.get() && child->activeSelf()) ++n;
        return n;
    }
    // One child is the template, so it is taken off the count.
    int Copies() { return static_cast<int>(effects().node()->childCount()) - 1; }
    static void Touch(int finger, TouchPhase phase, Vector2 at) { EventSystem::current().QueueTouch(finger, phase, at); }
};

TEST_F(ClickEffect, OneFingerShowsOneEffectThatReturnsForReuse) {
    Touch(0, TouchPhase::Began, {400, 300});
    // Ten frames of 0.02 s make 0.2 s of holding; the 0.25 s below bring the total to 0.45 s.
    RunFrames(10, 0.02);  // held
    EXPECT_EQ(Shown(), 1) << "one effect for one touch, however long it is held";
    Touch(0, TouchPhase::Ended, {400, 300});
    Advance(0.25, 0.02);  // 0.45 s after the touch
    EXPECT_EQ(Shown(), 0) << "hidden once its animation has played";

    Touch(0, TouchPhase::Began, {900, 500});
    RunFrames(1);
    EXPECT_EQ(Shown(), 1);
    // A hidden copy stays a child of the node, so a count of two here would mean a new copy had
    // been made for the second touch.
    EXPECT_EQ(Copies(), 1) << "the hidden one is reused";
    EXPECT_EQ(effects().objectPools.size(), 1u);
}

TEST_F(ClickEffect, TwoFingersShowNothing) {
    // The app takes one touch at a time; the effect's own rule shows with two let through.
    Application::SetMultiTouchEnabled(true);
    // Both touches are queued before a frame runs, so the effect does not meet a single finger
    // first.
    Touch(0, TouchPhase::Began, {400, 300});
    Touch(1, TouchPhase::Began, {800, 300});
    RunFrames(3);
    EXPECT_EQ(Shown(), 0);
}

TEST_F(ClickEffect, AnEffectLiesUnderTheFingerAndBlocksNoTouch) {
    Touch(0, TouchPhase::Began, {400, 300});
    RunFrames(1);
    Node* shown = nullptr;
    for (Node* child : effects().node()->Children())
        if (child != effects().go.get() && child->activeSelf()) shown = child;
    ASSERT_NE(shown, nullptr);
    // The effect lies right under the finger, so if it could be hit it would stand between the
    // next tap and the control below.
    EXPECT_TRUE(EventSystem::current().RaycastAll({400, 300}).empty()) << "nothing of the effect takes touches";
    const Vector2 centre = ui::ScreenCenter(*shown);
    EXPECT_NEAR(centre.x, 400, 1);
    EXPECT_NEAR(centre.y, 300, 1);
}

}  // namespace
