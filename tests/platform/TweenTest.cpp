/*
 * Drives the tween engine through simulated time and checks the values, callbacks and lifetimes
 * that come out. The fixture puts a small box on a root canvas; most tests start tweens on it,
 * move the clock with Advance, then read the box's transform or a counter that callbacks fill. The
 * Advance calls in a test add up along one timeline, so changing one step shifts every later
 * expectation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiTestScene.h"
#include "platform/anim/TweenManager.h"
#include "platform/anim/Tweens.h"
#include "platform/runtime/Time.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {
constexpr double kPi = 3.14159265358979323846;

class Tweens : public test::TestApp {
protected:
    Tweens() {
        canvas = test::MakeRootCanvas();
        box = test::MakeRect(*canvas, "Box", {10, 10});
    }
    RectTransform& rect() { return box->rectTransform(); }

    Node* canvas = nullptr;
    Node* box = nullptr;
};
}  // namespace

TEST_F(Tweens, ASineOutMoveIsOnItsCurveHalfwayAndCompletesOnce) {
    int completed = 0;
    tween::LocalMoveX(rect(), 100, 1)->SetEase(Ease::OutSine).OnComplete([&completed] { ++completed; });
    Advance(0.5);
    // OutSine at half time gives sin(0.5 * pi / 2) = sin(pi / 4), about 0.7071, so x is near
    // 70.71.
    EXPECT_NEAR(rect().localPosition().x, 100 * std::sin(kPi / 4), 1e-6);
    EXPECT_EQ(completed, 0);
    Advance(0.5);
    EXPECT_DOUBLE_EQ(rect().localPosition().x, 100);
    // A further second past the end would expose a completion callback that ran again.
    Advance(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(TweenManager::current().activeCount(), 0u);
}

TEST_F(Tweens, EasesStartAndEndInPlace) {
    const Ease eases[] = {Ease::Unset,     Ease::Linear,   Ease::InSine,    Ease::OutSine, Ease::InOutSine,
                          Ease::InQuad,    Ease::OutQuad,  Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                          Ease::InOutCubic, Ease::InBack, Ease::OutBack,   Ease::InOutBack};
    for (Ease e : eases) {
        EXPECT_NEAR(EaseValue(e, 0), 0, 1e-9) << static_cast<int>(e);
        EXPECT_NEAR(EaseValue(e, 1), 1, 1e-9) << static_cast<int>(e);
    }
    EXPECT_DOUBLE_EQ(EaseValue(Ease::Unset, 0.5), EaseValue(Ease::OutQuad, 0.5)) << "the default ease";
    EXPECT_LT(EaseValue(Ease::InBack, 0.2), 0) << "a back ease pulls back first";
}

TEST_F(Tweens, AKilledTweenNeverCallsBackUnlessToldToComplete) {
    int calls = 0;
    // The two callbacks add 1 and 10, so the total tells which of them ran.
    auto quiet = tween::Scale(rect(), 2, 1);
    quiet->OnComplete([&calls] { ++calls; });
    auto finished = tween::Fade(*box->AddComponent<Image>(), 0, 1);
    finished->OnComplete([&calls] { calls += 10; });
    Advance(0.25);
    // The count is 1 because only the scale tween belongs to the rect; the fade works on the Image
    // and keeps running.
    EXPECT_EQ(tween::Kill(&rect()), 1);
    finished->Kill(true);
    EXPECT_EQ(calls, 10);
    EXPECT_DOUBLE_EQ(box->GetComponent<Image>()->color.a, 0) << "completed at its end value";
    // Read after the kill: the scale must stay where it was stopped, neither moving on nor jumping
    // to 2.
    const double scale = rect().localScale().x;
    Advance(2);
    EXPECT_EQ(calls, 10);
    EXPECT_DOUBLE_EQ(rect().localScale().x, scale);
}

TEST_F(Tweens, ATweenWhoseTargetIsDestroyedStopsWithoutCallingIntoIt) {
    int calls = 0;
    tween::AnchorPos(rect(), {50, 50}, 1)->OnComplete([&calls] { ++calls; });
    // This tween only feeds a lambda, so SetLink ties its life to the box.
    tween::Value(0, 1, 1, [&calls](double) { ++calls; })->SetLink(box->Liveness());
    Advance(0.2);
    // The value tween has been counting its updates, so the comparison starts from here and not
    // from zero.
    const int before = calls;
    Node::Destroy(box);
    Advance(2);  // the node is freed at the end of the first frame
    EXPECT_EQ(calls, before);
    EXPECT_EQ(TweenManager::current().activeCount(), 0u);
}

TEST_F(Tweens, DelaysLoopsAndTimeScaleShapeTheTimeline) {
    // In scaled time the delay lasts to 0.5, the way out to 1.5 and the way back to 2.5. The
    // checks below fall at 0.5, 1.0, 2.0 and 2.5.
    tween::LocalMoveX(rect(), 10, 1)->SetEase(Ease::Linear).SetDelay(0.5).SetLoops(2, LoopType::Yoyo);
    auto unscaled = tween::Value(0, 1, 1, nullptr);
    unscaled->SetUpdate(true);
    Time::SetTimeScale(0.5);
    Advance(1);  // 0.5 s of scaled time: the delay is just over
    EXPECT_NEAR(rect().localPosition().x, 0, 1e-6);
    EXPECT_FALSE(unscaled->IsActive()) << "an unscaled tween ran its second in real frames";
    Time::SetTimeScale(1);
    Advance(0.5);  // halfway out
    EXPECT_NEAR(rect().localPosition().x, 5, 1e-6);
    Advance(1);  // halfway back
    EXPECT_NEAR(rect().localPosition().x, 5, 1e-6);
    Advance(0.5);
    EXPECT_NEAR(rect().localPosition().x, 0, 1e-6) << "a yoyo of two loops ends where it began";
}

TEST_F(Tweens, ASequenceRunsItsStepsInOrderAndAsAWholeLoops) {
    std::vector<std::string> trace;
    auto seq = tween::NewSequence();
    seq->Append(tween::LocalMoveY(rect(), 10, 0.2));
    seq->AppendCallback([&trace, this] { trace.push_back("at " + std::to_string(static_cast<int>(rect().localPosition().y))); });
    seq->Append(tween::LocalMoveY(rect(), -5, 0.1));
    seq->Join(tween::Scale(rect(), 2, 0.1));
    seq->SetLoops(2);
    seq->OnComplete([&trace] { trace.push_back("done"); });
    // One loop is 0.2 + 0.1 = 0.3 s, as the joined scale runs beside the second move and the
    // callback takes no time; two loops make 0.6.
    EXPECT_DOUBLE_EQ(seq->Duration(), 0.6);
    Advance(0.25);
    EXPECT_EQ(trace, (std::vector<std::string>{"at 10"}));
    Advance(0.1);  // 0.05 s into the second loop
    // 0.05 s of a 0.2 s step is a quarter; the default OutQuad gives 1 - 0.75 * 0.75 = 0.4375, so
    // y is 4.375.
    EXPECT_NEAR(rect().localPosition().y, 10 * EaseValue(Ease::Unset, 0.25), 1e-6)
        << "the second loop starts again from the first step's start";
    Advance(0.5);
    // The callback step runs once per loop, OnComplete only after the last one.
    EXPECT_EQ(trace, (std::vector<std::string>{"at 10", "at 10", "done"}));
    EXPECT_DOUBLE_EQ(rect().localPosition().y, -5);
    EXPECT_DOUBLE_EQ(rect().localScale().x, 2);
}
