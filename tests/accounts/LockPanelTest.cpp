/*
 * Tests the parental gate, which asks for the product of two drawn digits before it runs a
 * protected action. A scripted random source fixes the questions, keypad taps enter the answers,
 * and hand-advanced time covers the shake after a wrong digit and the wait after a right answer.
 * The fixture counts both the action's runs and the success events, so a test can tell a pass from
 * a mere closing. The draws must be installed before a gate opens, because opening it draws the
 * question.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "accounts/lock/LockPanel.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "platform/random/RandomSource.h"
#include "platform/random/SeededRandom.h"
#include "platform/runtime/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"
#include "reading/controller/BrenvikBook.h"
#include "support/AppSceneApp.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// Hands out the draws it was given, then the lowest value.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::deque<int> draws) : draws_(std::move(draws)) {}
    // Ignores the upper limit and does not check the scripted values against either one, so a test
    // has to script values that fit the range asked for.
    int Range(int minInclusive, int) override {
        if (draws_.empty()) return minInclusive;
        const int next = draws_.front();
        draws_.pop_front();
        return next;
    }

private:
    std::deque<int> draws_;
};

class LockGate : public AppSceneApp {
protected:
    LockGate() {
        LocaliZationMgr::Init();
        BrenvikEventManager::Instance().RegisterEventMessage(
            BrenvikEventName::LockIsSuccess, BrenvikEventHandle::Anonymous([this](const EventParamsPtr&) { ++successes; }));
    }

    // Replaces the random source of the running app. Each question takes two draws, so a test that
    // opens two gates needs four values, and more when a product is rejected.
    void Draws(std::deque<int> draws) { rt().InstallService<RandomSource>(std::make_unique<ScriptedRandom>(std::move(draws))); }

    // Null once the gate has left the panel stack. Type, Typed and CloseByItsControl do not check
    // for this and need an open gate.
    static LockPanel* Gate() {
        return dynamic_cast<LockPanel*>(UIManager::Instance()->FindUIByUiStack(UILayoutConstants::LockUIName));
    }
    std::function<void()> Counted() {
        return [this] { ++runs; };
    }
    // Types the digits on the gate's keypad, one tap each, once a frame has shown the gate.
    void Type(const std::string& digits) {
        RunFrames(1);
        for (char d : digits) {
            // The digit completes the node's name: '7' taps Dialog/NumBtnPar/Num7. An empty string
            // taps nothing and only runs the frame.
            const Node* key = Gate()->node()->Find(std::string("Dialog/NumBtnPar/Num") + d);
            ASSERT_TRUE(key && ui::Tap(*key)) << "key " << d;
        }
    }
    static std::string Typed() { return Gate()->answerText->text(); }
    void CloseByItsControl() {
        RunFrames(1);
        const Node* close = Gate()->node()->Find("Dialog/CloseBtn");
        ASSERT_TRUE(close && ui::Tap(*close));
    }

    int runs = 0;
    int successes = 0;
};

TEST_F(LockGate, TheKeypadReadsOneToNineAndTheQuestionShowsTheDrawnFactors) {
    Draws({7, 8});
    CommonToastTool::OpenLockPanel(Counted());
    LockPanel* gate = Gate();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->numLeft->text(), "7");
    EXPECT_EQ(gate->numRight->text(), "8");
    EXPECT_EQ(gate->answer, 56);
    const auto keys = gate->numBtnPar->Children();
    // Nine keys without a zero, which is why a product containing a 0 could not be typed and has
    // to be drawn again.
    ASSERT_EQ(keys.size(), 9u);
    for (std::size_t k = 0; k < keys.size(); ++k)
        EXPECT_EQ(keys[k]->GetComponentInChildren<Text>()->text(), std::to_string(k + 1));
}

TEST_F(LockGate, AWrongDigitShakesAndClearsTheAnswerAndTheGateStays) {
    Draws({7, 8});
    CommonToastTool::OpenLockPanel(Counted());
    RectTransform& answerRect = Gate()->answerText->node()->rectTransform();
    // The resting position is taken before any typing; the shake is recognised by the distance
    // from it.
    const double restX = answerRect.localPosition().x;

    struct Step {
        std::string keys, shownAtOnce;
    };
    // With 7 x 8 = 56, "6" is already wrong at the first digit, while "57" passes the 5 and fails
    // at the second.
    const Step kWrong[] = {{"6", "6"}, {"57", "57"}};
    for (const auto& s : kWrong) {
        SCOPED_TRACE(s.keys);
        Type(s.keys);
        EXPECT_EQ(Typed(), s.shownAtOnce);
        EXPECT_NE(answerRect.localPosition().x, restX) << "shaking";
        Advance(0.5);
        EXPECT_EQ(Typed(), "") << "cleared when the shake ends";
        ASSERT_NE(Gate(), nullptr) << "a wrong digit never closes the gate";
        EXPECT_EQ(Gate()->answer, 56) << "the same question stays";
    }
    Type("5");
    // Waits longer than the shake takes and longer than the delay before the action, so a lone
    // right digit is shown to cause neither.
    Advance(1.0);
    EXPECT_EQ(Typed(), "5") << "a right first digit waits for the second";
    EXPECT_EQ(runs, 0);
}

TEST_F(LockGate, TheRightProductRunsTheActionOnceAfterHalfASecondAndClosesTheGate) {
    struct Case {
        std::deque<int> draws;
        std::string keys;
    };
    const Case kCases[] = {{{7, 8}, "56"}, {{3, 3}, "9"}};
    std::deque<int> draws;
    // Joins the draws into 7, 8, 3, 3, so the first gate asks for 56 and the second for 9, an
    // answer that is complete after one key.
    for (const auto& c : kCases) draws.insert(draws.end(), c.draws.begin(), c.draws.end());
    Draws(draws);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.keys);
        runs = successes = 0;
        // The unconditional opener is needed here: after the first pass succeeds, OpenLockPanel
        // would run the action without showing a gate.
        CommonToastTool::OpenLockPanelNoConditions(Counted());
        ASSERT_NE(Gate(), nullptr);
        // This reference turns false when the panel is destroyed, which a plain pointer could not
        // show.
        const Ref<LockPanel> gate = Gate();
        Type(c.keys);
        Type("1");  // ignored: the answer is complete
        EXPECT_EQ(Typed(), c.keys);
        // 0.4 s lies before the 500 ms mark and 0.4 + 0.2 = 0.6 s after it. The extra second
        // further down would reveal a repeated run.
        Advance(0.4);
        EXPECT_EQ(runs, 0) << "not before 500 ms";
        Advance(0.2);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(successes, 1);
        EXPECT_EQ(Gate(), nullptr);
        RunFrames(1);
        EXPECT_FALSE(gate) << "destroyed";
        Advance(1.0);
        EXPECT_EQ(runs, 1);
    }
}

TEST_F(LockGate, TheCloseControlNeverRunsTheAction) {
    struct Case {
        const char* when;
        std::string keysBefore;
    };
    // "56" is the right answer, so the second case closes the gate while the action is already
    // pending, and the close must cancel it.
    const Case kCases[] = {{"before typing", ""}, {"during the success wait", "56"}};
    Draws({7, 8, 7, 8});
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.when);
        CommonToastTool::OpenLockPanel(Counted());
        ASSERT_NE(Gate(), nullptr);
        Type(c.keysBefore);
        CloseByItsControl();
        EXPECT_EQ(Gate(), nullptr);
        Advance(1.0);
        EXPECT_EQ(runs, 0);
        EXPECT_EQ(successes, 0);
        // A cancelled gate does not count as passed, so the second pass still gets a gate from the
        // conditional opener.
        EXPECT_FALSE(CommonToastTool::lockIsOver());
    }
}

TEST_F(LockGate, AProductWithADigitZeroIsDrawnAgain) {
    // The values are used in pairs: 5 x 8, 2 x 5 and 4 x 5 are rejected and 6 x 7 is kept, so the
    // third rejection is still followed by a new draw.
    Draws({5, 8, 2, 5, 4, 5, 6, 7});  // 40, 10 and 20 before 42
    CommonToastTool::OpenLockPanel(nullptr);
    ASSERT_NE(Gate(), nullptr);
    EXPECT_EQ(Gate()->numLeft->text(), "6");
    EXPECT_EQ(Gate()->numRight->text(), "7");
}

TEST_F(LockGate, SeededDrawsShowFactorsFromOneToNineWithoutAZeroInTheProduct) {
    // A fixed seed makes the 500 draws the same in each run, so a failure can be repeated.
    rt().InstallService<RandomSource>(std::make_unique<SeededRandom>(20260101));
    CommonToastTool::OpenLockPanel(nullptr);
    ASSERT_NE(Gate(), nullptr);
    for (int k = 0; k < 500; ++k) {
        // Calls the drawing method directly on the open gate, which tests many pairs without
        // opening a panel for each.
        const auto [left, right] = Gate()->RandomNumber();
        ASSERT_TRUE(left >= 1 && left <= 9 && right >= 1 && right <= 9) << left << " x " << right;
        ASSERT_EQ(std::to_string(left * right).find('0'), std::string::npos) << left << " x " << right;
    }
}

TEST_F(LockGate, AfterOneSuccessOnlyTheUnconditionalOpenerStillShowsTheGate) {
    // Two pairs serve three openings, because the middle one runs its action at once without a
    // gate.
    Draws({3, 3, 3, 3});
    CommonToastTool::OpenLockPanel(Counted());
    Type("9");
    Advance(0.6);
    ASSERT_EQ(runs, 1);
    ASSERT_TRUE(CommonToastTool::lockIsOver());

    CommonToastTool::OpenLockPanel(Counted());
    EXPECT_EQ(runs, 2) << "runs at once";
    EXPECT_EQ(Gate(), nullptr);

    CommonToastTool::OpenLockPanelNoConditions(Counted());
    EXPECT_EQ(runs, 2);
    EXPECT_NE(Gate(), nullptr) << "the web-page entries ask every time";
}

TEST_F(LockGate, TheUnconditionalOpenerFollowsTheOpsSwitch) {
    struct Case {
        const char* what;
        int parentLockConfig;  // -1: no book controller in the scene
        bool gate;
    };
    const Case kCases[] = {{"no controller", -1, true}, {"switch on", 1, true}, {"switch off", 0, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // The restart drops the gate or controller of the case before, so the scene and the
        // localization have to be set up again before anything opens.
        Restart();
        AppScene::Build(rt());
        LocaliZationMgr::Init();
        runs = 0;
        if (c.parentLockConfig >= 0)
            rt().Scene().CreateChild("BrenvikBook")->AddComponent<BrenvikBook>()->parentLockConfig = c.parentLockConfig;
        CommonToastTool::OpenLockPanelNoConditions(Counted());
        EXPECT_EQ(Gate() != nullptr, c.gate);
        // An open gate holds the action back, so the count is 0; with the switch off the action
        // runs at once.
        EXPECT_EQ(runs, c.gate ? 0 : 1);
    }
}

}  // namespace
