/*
 * Drives the guide panel over a fixture page and follows a guide from the mascot's entrance to
 * each way it can end. A guide holds groups of lines: the lines of a group follow one another by
 * the length of their voices, while a tap on the pointed button ends the group. What comes next
 * depends on the lead type: 1 closes, 2 plays the next group in the same panel, 3 opens a new
 * panel for it. While it points, the panel adds a click listener and a sorting canvas to the
 * page's own nodes, and the tests check that both are gone afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engagement/guide/GuideConstant.h"
#include "engagement/guide/GuideManager.h"
#include "engagement/guide/ui/GuidePanelsApp.h"
#include "engagement/guide/ui/GuideUI.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"

namespace folimo::test {

// Registered outside the unnamed namespace, together with the actions the fixture page's buttons
// call. OpenPage casts the opened panel to this type, so without the registration it would have no
// page to return.
FOLIMO_REGISTER_COMPONENT(GuideTestPage);
FOLIMO_REGISTER_UI_ACTION(GuideTestPage, Claim);
FOLIMO_REGISTER_UI_ACTION(GuideTestPage, Free);
FOLIMO_REGISTER_UI_ACTION(GuideTestPage, Back);

namespace {

// Indexes of the finger elements.
constexpr int kFreeNow = 3, kCloseButton = 5, kSignButton3 = 7;
constexpr double kIn = 0.6, kOut = 0.5;  // the shipped mascot's animations

class GuidePlayer : public GuidePanelsApp {
protected:
    // The index is the group to start with, counted from 0. The panel is returned at once, while
    // the mascot is still coming in; call ComeIn before looking at the text or the finger.
    GuideUI* OpenGuide(const GuideData& guide, int index = 0) {
        ClassExtent::openUI(this, UILayoutConstants::GuideUIPath, UILayoutConstants::GuideUIName,
                            std::make_shared<GuideDataParam>(guide, index));
        return Panel();
    }
    static GuideUI* Panel() { return ClassExtent::getPanel<GuideUI>(nullptr, UILayoutConstants::GuideUIName); }
    // Through the mascot's coming in, until the first line's voice sounds (or a while without one).
    void ComeIn() { Advance(kIn + 0.05); }
    // Counts the sounds since the test began, not since the call, so n is the total expected so
    // far.
    bool UntilPlayed(std::size_t n) {
        return RunFramesUntil([&] { return audio->played().size() >= n; }, 10);
    }
    static Button* ButtonOf(GuideTestPage* page, const std::string& path) { return page->node()->Find(path)->GetComponent<Button>(); }
    // Gives -1 both for a node without a canvas and for one whose canvas does not override the
    // sorting, so a node left in its normal order cannot match an expected order.
    static int OrderOf(const Node* node) {
        const Canvas* canvas = node ? node->GetComponent<Canvas>() : nullptr;
        return canvas && canvas->overrideSorting ? canvas->sortingOrder : -1;
    }
    static int PanelOrder(const UIBase* panel) { return panel->node()->GetComponent<Canvas>()->sortingOrder; }
};

TEST_F(GuidePlayer, TheMascotComesInThenTwoLinesPlayInTurnAndItIdles) {
    GuideTestPage* page = OpenPage();
    ASSERT_NE(page, nullptr) << log.All();
    // The fields are element, voice seconds, forceLead and mascot animation. Animation 0 plays as
    // dazhaohu and 1 as jieshao; element 0 leaves the finger out.
    const GuideData guide = Guide(1, {{{0, 1.0, 0, 0}, {0, 0.5, 0, 1}}}, page);
    GuideUI* panel = OpenGuide(guide);
    ASSERT_NE(panel, nullptr) << log.All();
    // During the entrance the mask is up and the close button is disabled, so the guide cannot be
    // left before its first line shows.
    EXPECT_TRUE(Shown(panel->MaskApha.get()));
    EXPECT_FALSE(panel->CloseBtn->interactable());
    EXPECT_FALSE(Shown(panel->GuideTextBg.get()));
    EXPECT_EQ(Playing(panel->TigerAnim.get()), "in");

    ComeIn();
    EXPECT_FALSE(Shown(panel->MaskApha.get()));
    EXPECT_TRUE(panel->CloseBtn->interactable());
    EXPECT_TRUE(Shown(panel->GuideTextBg.get()));
    EXPECT_EQ(panel->GuideText->text(), "line 1");
    ASSERT_TRUE(UntilPlayed(1)) << log.All();
    EXPECT_EQ(Played(), std::vector<std::string>{CacheFileName(guide.relationLeadSubs[0].leadResGroups[0].voicePacketEnUrl)});
    EXPECT_EQ(Playing(panel->TigerAnim.get()), "dazhaohu");

    // 0.9 s is short of the first voice's 1.0 s, so a second sound by now would mean that the
    // lines do not wait for each other.
    Advance(0.9);
    EXPECT_EQ(audio->played().size(), 1u) << "the second line waits for the first voice's length";
    ASSERT_TRUE(UntilPlayed(2));
    EXPECT_EQ(panel->GuideText->text(), "line 2");
    EXPECT_EQ(Playing(panel->TigerAnim.get()), "jieshao");
    // Just past the second voice's 0.5 s. With no line left the mascot idles, but the panel stays
    // until it is tapped.
    Advance(0.55);
    EXPECT_EQ(Playing(panel->TigerAnim.get()), "idle");
    EXPECT_EQ(Panel(), panel) << "the guide waits for a tap";
}

TEST_F(GuidePlayer, LinesSpeakTheGuideLanguage) {
    // Only the guide language is changed; the fixture leaves the interface in English. Text and
    // voice must both follow the guide's setting.
    GuideManager::Instance().SetLangType(GuideConstant::LangType::Chinese);
    GuideTestPage* page = OpenPage();
    const GuideData guide = Guide(1, {{{0, 1.0}}}, page);
    GuideUI* panel = OpenGuide(guide);
    ComeIn();
    EXPECT_EQ(panel->GuideText->text(), "第1句");
    ASSERT_TRUE(UntilPlayed(1));
    EXPECT_EQ(Played().front(), CacheFileName(guide.relationLeadSubs[0].leadResGroups[0].voicePacketZhUrl));
}

TEST_F(GuidePlayer, ALineWithoutItsVoiceKeepsTextAndFingerAndEndsItsGroup) {
    GuideTestPage* page = OpenPage();
    GuideUI* panel = OpenGuide(Guide(2, {{{kSignButton3, 0}, {0, 1.0}}, {{0, 1.0}}}, page));
    ComeIn();
    Advance(3);
    EXPECT_EQ(panel->GuideText->text(), "line 1");
    EXPECT_TRUE(Shown(panel->FingerAnim.get()));
    EXPECT_TRUE(audio->played().empty());
    EXPECT_NE(Playing(panel->TigerAnim.get()), "idle");
    // The index already names the next group while the current one plays: 1 during the first
    // group. A tap then starts the group at that index.
    EXPECT_EQ(panel->curGuideChildDataIndex, 1) << "the rest of the group is not played";

    ASSERT_TRUE(ui::Tap(*page->node()->Find("Row/SignButton")));
    ASSERT_TRUE(UntilPlayed(1)) << "the pointed button still moves the guide on";
    EXPECT_EQ(panel->GuideText->text(), "line 3");
}

TEST_F(GuidePlayer, AForcedLineCannotBeClosed) {
    struct Case {
        int forceLead;
        bool closes;
    };
    for (const Case c : {Case{1, false}, Case{0, true}}) {
        GuideTestPage* page = OpenPage();
        GuideUI* panel = OpenGuide(Guide(1, {{{0, 5.0, c.forceLead}}}, page));
        ComeIn();
        // The result of the tap is left unchecked because in the forced case the button is not
        // expected to react; the clicked flag below tells the two cases apart.
        ui::Tap(*panel->CloseBtn->node());
        EXPECT_EQ(panel->clicked, c.closes) << "forceLead " << c.forceLead;
        Advance(kOut + 0.1);
        EXPECT_EQ(Panel() == nullptr, c.closes) << "forceLead " << c.forceLead;
        // The forced guide is still open here, so the next case needs it cleared away.
        UIManager::Instance()->BackMainUI();
        RunFrames(2);
    }
}

TEST_F(GuidePlayer, TheFingerPointsAtTheButtonOfItsElementAboveEverything) {
    struct Case {
        int element;
        const char* node;    // the node pointed at; none: no finger
        const char* button;  // its button
    };
    // Covers the ways an element leads to a button: on the named node itself, on a child of it, or
    // not at all. Numbers outside the list, below or above, must give a line without a finger
    // rather than an error.
    const Case kCases[] = {
        {kSignButton3, "Row/SignButton", "Row/SignButton"},  // the name before "_"
        {kFreeNow, "Free now", "Free now/Face"},             // a button below the named node
        {kCloseButton, "CloseButton", "CloseButton"},
        {0, nullptr, nullptr},
        {12, nullptr, nullptr},  // past the list
        {-1, nullptr, nullptr},
    };
    for (const Case& c : kCases) {
        log.Clear();
        GuideTestPage* page = OpenPage();
        GuideUI* panel = OpenGuide(Guide(1, {{{c.element, 1.0}}}, page));
        ComeIn();
        // Read from the open panel because the orders checked below are relative to it.
        const int order = PanelOrder(panel);
        if (!c.node) {
            EXPECT_FALSE(Shown(panel->FingerAnim.get())) << c.element;
            EXPECT_EQ(panel->targetNode.get(), nullptr) << c.element;
            // Without a target no button of the page may be touched, or a tap on it would move the
            // guide on.
            for (const char* path : {"Row/SignButton", "Free now/Face", "CloseButton"})
                EXPECT_EQ(ButtonOf(page, path)->onClick.listenerCount(), 0u) << c.element << " " << path;
        } else {
            Node* target = page->node()->Find(c.node);
            Button* button = ButtonOf(page, c.button);
            EXPECT_EQ(panel->targetNode.get(), target) << c.element;
            EXPECT_EQ(panel->targetBtn.get(), button) << c.element;
            // The panel keeps the full name from the list, including the part after the underscore
            // that the search leaves out.
            EXPECT_EQ(panel->nodeName, GuideConstant::FingerElementList[static_cast<std::size_t>(c.element)]) << c.element;
            EXPECT_EQ(button->onClick.listenerCount(), 1u) << c.element;
            EXPECT_TRUE(Shown(panel->FingerAnim.get())) << c.element;
            EXPECT_EQ(Playing(panel->FingerAnim.get()), "click1") << c.element;
            // At the button's lower right corner, the fingertip reaching into it.
            const Vector2 at = ui::ScreenCenter(*panel->FingerAnim->node()), centre = ui::ScreenCenter(*button->node());
            // The size is in layout units and the centres are on the screen; the two can be added
            // because they have the same scale at the fixture's 1920 by 1080. The corner is half a
            // width to the right and half a height down, with y growing upwards.
            const Rect size = button->node()->rectTransform().rect();
            EXPECT_NEAR(at.x, centre.x + size.width / 2, 1) << c.element;
            EXPECT_NEAR(at.y, centre.y - size.height / 2, 1) << c.element;
            // The stack above the panel is target, finger, text: for a panel at order 100 they are
            // 101, 102 and 103. The target has to rise above the panel to be seen and tapped, and
            // the finger must not be hidden by it.
            EXPECT_EQ(OrderOf(target), order + 1) << c.element;
            EXPECT_EQ(OrderOf(panel->FingerAnim->node()), order + 2) << c.element;
            EXPECT_EQ(OrderOf(panel->GuideTextBg.get()), order + 3) << c.element;
        }
        UIManager::Instance()->BackMainUI();
        RunFrames(2);
    }
}

TEST_F(GuidePlayer, AnUnknownFingerAnimationLeavesTheFingerStill) {
    GuideTestPage* page = OpenPage();
    // Mascot animation 7 and finger animation 4 are both unknown. The finger is shown without
    // playing anything, and the voice must not depend on either.
    GuideUI* panel = OpenGuide(Guide(1, {{{kCloseButton, 1.0, 0, 7, 4}}}, page));
    ComeIn();
    EXPECT_TRUE(Shown(panel->FingerAnim.get()));
    EXPECT_EQ(Playing(panel->FingerAnim.get()), "");
    ASSERT_TRUE(UntilPlayed(1)) << "an unknown mascot animation still voices the line";
}

TEST_F(GuidePlayer, ATapOnThePointedButtonRunsItsOwnActionFirstAndReports) {
    GuideTestPage* page = OpenPage();
    GuideUI* panel = OpenGuide(Guide(1, {{{kSignButton3, 1.0}}}, page));
    ComeIn();
    ASSERT_TRUE(ui::Tap(*page->node()->Find("Row/SignButton")));
    ASSERT_EQ(page->taps.size(), 1u);
    const auto& events = RecordedAnalytics().events;
    // The page notes how many events there were when its action ran. Exactly one more now means
    // that the guide reported after the action; had it reported first, the noted number would
    // already include it.
    ASSERT_EQ(events.size(), page->taps[0].analyticsBefore + 1) << "the guide's report comes after the button's action";
    EXPECT_EQ(events.back().name, "Collect Reading rewards");
    // The panel is gone only after a frame, not within the tap.
    RunFrames(1);
    EXPECT_EQ(Panel(), nullptr) << "a guide of lead type 1 closes";
    (void)panel;
}

TEST_F(GuidePlayer, EveryWayOutLeavesThePageAsItWas) {
    enum Exit { TapTarget, CloseButton, BackToHome };
    for (Exit exit : {TapTarget, CloseButton, BackToHome}) {
        // As the home screen, the page outlives a return to it.
        GuideTestPage* page = OpenPage(UILayoutConstants::MainUIName);
        // The voice of 5 s is still sounding when each way out is taken, so the exit has to cut a
        // running line short.
        GuideUI* panel = OpenGuide(Guide(1, {{{kFreeNow, 5.0}}}, page));
        ComeIn();
        Node* target = page->node()->Find("Free now");
        Button* button = ButtonOf(page, "Free now/Face");
        ASSERT_EQ(button->onClick.listenerCount(), 1u) << exit;
        if (exit == TapTarget) ASSERT_TRUE(ui::Tap(*button->node())) << exit;
        if (exit == CloseButton) ASSERT_TRUE(ui::Tap(*panel->CloseBtn->node())) << exit;
        if (exit == BackToHome) UIManager::Instance()->BackMainUI();
        // Checked before time moves on: listener and canvas must go at the moment of the exit,
        // even with the close button, where the mascot still needs 0.5 s to leave.
        EXPECT_EQ(button->onClick.listenerCount(), 0u) << exit;
        EXPECT_EQ(target->GetComponent<Canvas>(), nullptr) << exit;
        Advance(kOut + 0.1);
        EXPECT_EQ(Panel(), nullptr) << exit;
        // Checked again once the panel has gone, as a line started late could have added the
        // listener anew.
        EXPECT_EQ(button->onClick.listenerCount(), 0u) << exit;
        // The page bears the home screen's name and so survives BackMainUI; it is closed by name
        // to give the next pass a new one.
        ClassExtent::closeUI(this, UILayoutConstants::MainUIName, false);
        RunFrames(2);
    }
}

TEST_F(GuidePlayer, LeadTypeTwoPlaysTheNextGroupInPlaceAndMovesTheListener) {
    GuideTestPage* page = OpenPage();
    GuideUI* panel = OpenGuide(Guide(2, {{{kSignButton3, 2.0}, {0, 1.0}}, {{kCloseButton, 1.0}}}, page));
    ComeIn();
    ASSERT_TRUE(UntilPlayed(1));
    ASSERT_TRUE(ui::Tap(*page->node()->Find("Row/SignButton")));
    EXPECT_EQ(Panel(), panel);
    EXPECT_EQ(panel->GuideText->text(), "line 3");
    // The old button must lose its listener and its raised order before the new one gets them, or
    // a tap on it would skip a further group.
    EXPECT_EQ(ButtonOf(page, "Row/SignButton")->onClick.listenerCount(), 0u);
    EXPECT_EQ(page->node()->Find("Row/SignButton")->GetComponent<Canvas>(), nullptr);
    EXPECT_EQ(ButtonOf(page, "CloseButton")->onClick.listenerCount(), 1u);
    ASSERT_TRUE(UntilPlayed(2));
    Advance(3);
    EXPECT_EQ(audio->played().size(), 2u) << "the first group's second line never starts";
    EXPECT_EQ(panel->GuideText->text(), "line 3");
    EXPECT_EQ(Playing(panel->TigerAnim.get()), "idle");

    ASSERT_TRUE(ui::Tap(*page->node()->Find("CloseButton")));
    RunFrames(1);
    EXPECT_EQ(Panel(), nullptr) << "no group left";
}

TEST_F(GuidePlayer, LeadTypeThreeReopensOnTheHomeScreenAtEachNextGroup) {
    GuideTestPage* home = OpenPage(UILayoutConstants::MainUIName);
    ASSERT_NE(home, nullptr);
    // Three groups that all point at the same button, so each new panel has to attach to a button
    // that the one before has just let go.
    GuideUI* panel = OpenGuide(Guide(3, {{{kFreeNow, 1.0}}, {{kFreeNow, 1.0}}, {{kFreeNow, 1.0}}}, home));
    for (int next : {1, 2}) {
        ComeIn();
        ASSERT_TRUE(ui::Tap(*home->node()->Find("Free now/Face"))) << next;
        GuideUI* fresh = Panel();
        ASSERT_NE(fresh, nullptr) << next;
        EXPECT_NE(fresh, panel) << next;
        // The new panel is there right after the tap and holds the index of the group it will
        // play. Coming in moves it on by one, so it goes from 1 to 2, then from 2 to 3.
        EXPECT_EQ(fresh->curGuideChildDataIndex, next) << next;
        EXPECT_EQ(fresh->_uiBase.get(), home) << next;
        // The tapped panel needs a frame to go. Looking the panel up by name must still find the
        // new one afterwards, so closing the old one may not take the new one with it.
        RunFrames(1);
        EXPECT_EQ(Panel(), fresh) << "the tapped panel is gone";
        panel = fresh;
    }
    ComeIn();
    // Equal to the number of groups, so the next tap finds none to open and the guide ends.
    EXPECT_EQ(panel->curGuideChildDataIndex, 3);
    ASSERT_TRUE(ui::Tap(*home->node()->Find("Free now/Face")));
    RunFrames(1);
    EXPECT_EQ(Panel(), nullptr) << "none after the third group";
}

TEST_F(GuidePlayer, TheCloseButtonStopsTheLinesAndTheMascotLeaves) {
    GuideTestPage* page = OpenPage();
    GuideUI* panel = OpenGuide(Guide(1, {{{kSignButton3, 1.0}, {0, 1.0}}}, page));
    ComeIn();
    ASSERT_TRUE(UntilPlayed(1));
    ASSERT_TRUE(ui::Tap(*panel->CloseBtn->node()));
    EXPECT_TRUE(panel->clicked);
    // The way out mirrors the entrance: the mask returns and the close button is disabled, so a
    // second tap cannot start the leaving again.
    EXPECT_TRUE(Shown(panel->MaskApha.get()));
    EXPECT_FALSE(panel->CloseBtn->interactable());
    EXPECT_EQ(Playing(panel->TigerAnim.get()), "out");
    Advance(kOut + 0.1);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(audio->played().size(), 1u) << "the second line never starts";
}

TEST_F(GuidePlayer, OpenDataThatIsNoGuidePlaysNothing) {
    // A boxed string in place of the shared GuideDataParam. The panel still opens, but it logs the
    // mistake, hides the mascot and starts no line.
    ClassExtent::openUI(this, UILayoutConstants::GuideUIPath, UILayoutConstants::GuideUIName, MakeBox(std::string("x")));
    GuideUI* panel = Panel();
    ASSERT_NE(panel, nullptr);
    Advance(2);
    EXPECT_TRUE(log.Contains("guide panel opened without its guide"));
    EXPECT_FALSE(Shown(panel->TigerAnim.get()));
    EXPECT_TRUE(audio->played().empty());
}

}  // namespace
}  // namespace folimo::test
