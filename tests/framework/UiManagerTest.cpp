/*
 * Exercises the panel manager through open and close events and checks the stack, the panels'
 * parents, their draw order and their pause and resume calls. An open puts a panel on top of the
 * stack, reusing a hidden copy of that name if there is one. A close takes out every panel of that
 * name and either parks it under the hidden root or destroys it. Probe panels count these steps,
 * and their onInit and onClose hooks run code in the middle of them, which is how nested opens and
 * closes are tested.
 */
#include <string>
#include <vector>

#include "UiProbePanel.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"

using namespace folimo;
using namespace folimo::test;

namespace {
using Names = std::vector<std::string>;

// Panel data whose number tells which open it came from.
struct Value : PanelBaseData {
    explicit Value(int v) : v(v) {}
    int v;
};
// -1 means that the panel has no data or data of another type.
int ValueOf(const UIBase* panel) {
    auto value = std::dynamic_pointer_cast<Value>(panel->panelData);
    return value ? value->v : -1;
}

void Ping() { BrenvikEventManager::Instance().SendEventMessage(kPing); }

// If the token is cancelled during the delay, the code after the wait is not reached and the flag
// keeps its value. The flag has to outlive the task, which writes through the pointer.
Task<> MarkAfterDelay(CancellationToken ct, bool* done) {
    co_await Delay(0.1, ct);
    *done = true;
}

class UiManagerTest : public PanelApp {};

TEST_F(UiManagerTest, OpeningOverAPanelPausesItAndDrawsTheNewOneAbove) {
    ProbePanel* a = Open("A");
    ProbePanel* b = Open("B");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(StackNames(), (Names{"A", "B"}));
    EXPECT_TRUE(a->IsUiPause());
    EXPECT_FALSE(b->IsUiPause());
    EXPECT_EQ(a->beforeUIName, "");
    EXPECT_EQ(b->beforeUIName, "A");
    // Draw orders go up in steps of 100, with the lowest panel at 200.
    EXPECT_EQ(DrawOrder(a), 200);
    EXPECT_EQ(DrawOrder(b), 300);
    EXPECT_FALSE(b->node()->GetComponent<GraphicRaycaster>()->ignoreReversedGraphics);
    EXPECT_TRUE(log.Contains("open UI : B----path:prefabs/UI/Test/ProbePanel"));
}

TEST_F(UiManagerTest, ASiblingOffsetDrawsThePanelBelowOthersThoughItIsTheTop) {
    struct Case {
        int offset;
        int a, b, c;  // draw orders once C is open
    };
    // The offset moves C down by that many sibling places, and draw orders follow the places. With
    // -1, C sits between A and B at 300 and B moves up to 400; -2 puts C at the bottom, and -9
    // stops there as well.
    const Case cases[] = {{0, 200, 300, 400}, {-1, 200, 400, 300}, {-2, 300, 400, 200}, {-9, 300, 400, 200}};
    for (const auto& c : cases) {
        ProbePanel* a = Open("A");
        ProbePanel* b = Open("B");
        ProbePanel* top = Open("C", kProbePath, nullptr, c.offset);
        ASSERT_NE(top, nullptr) << "C is the stack's top with offset " << c.offset;
        EXPECT_TRUE(b->IsUiPause()) << c.offset;
        EXPECT_EQ(DrawOrder(a), c.a) << c.offset;
        EXPECT_EQ(DrawOrder(b), c.b) << c.offset;
        EXPECT_EQ(DrawOrder(top), c.c) << c.offset;
        // No home screen is open here, so this empties the stack for the next case.
        manager().BackMainUI();
    }
}

TEST_F(UiManagerTest, APanelClosedWithDestroyIsGoneInTheSameFrame) {
    ProbePanel* a = Open("A");
    Ping();
    ASSERT_EQ(a->pings, 1);
    // Node and token are taken before the close, so they can be checked once the panel has left
    // the stack.
    Node* node = a->node();
    const CancellationToken ct = a->Ct();

    Close("A", false);
    Ping();
    // The panel can still be read here because it is freed only when the next frame runs.
    EXPECT_EQ(a->pings, 1) << "an event sent after the close does not reach it";
    EXPECT_EQ(a->closes, 1);
    EXPECT_EQ(node->parent(), nullptr);
    EXPECT_FALSE(node->activeInHierarchy());
    EXPECT_EQ(manager().canvasRoot->childCount(), 0u) << "no longer a sibling";
    EXPECT_TRUE(ct.IsCancellationRequested());
    EXPECT_TRUE(StackNames().empty());

    RunFrames(1);
    Ping();  // freed now; nothing of it is left registered
}

TEST_F(UiManagerTest, AHiddenPanelIsReusedWithoutBeingCreatedAgain) {
    ProbePanel* a = Open("A");
    ProbePanel* b = Open("B", kProbePath, std::make_shared<Value>(1));
    Close("B", true);
    EXPECT_EQ(b->node()->parent(), manager().hiddenRoot);
    EXPECT_FALSE(a->IsUiPause());
    Ping();
    EXPECT_EQ(b->pings, 0) << "a hidden panel is subscribed to nothing";

    EXPECT_EQ(Open("B", kProbePath, std::make_shared<Value>(2)), b);
    // The reopened copy does not run Awake again, so created stays at 1, while registering and
    // InitUI happen on each open and reach 2.
    EXPECT_EQ(b->created, 1);
    EXPECT_EQ(b->registered, 2);
    EXPECT_EQ(b->inits, 2);
    EXPECT_EQ(ValueOf(b), 2);
    EXPECT_EQ(b->node()->GetSiblingIndex(), 1);
    EXPECT_EQ(DrawOrder(b), 300);
    Ping();
    EXPECT_EQ(b->pings, 1);

    Close("B", true);
    Open("B");
    EXPECT_EQ(ValueOf(b), 2) << "an open without data keeps the data";
    Close("B", true);
    Open("B", kProbePath, MakeBox(std::string("not panel data")));
    EXPECT_EQ(b->panelData, nullptr) << "data that is not panel data replaces it with none";
}

TEST_F(UiManagerTest, AReopenedPanelWaitsAgainWhileWaitsFromBeforeItsCloseEnded) {
    ProbePanel* a = Open("A");
    // A token belongs to one open: the close cancels it and the reopen supplies a fresh one.
    // Without that, a wait from before the close could carry on in the reused panel.
    const CancellationToken first = a->Ct();
    bool before = false, after = false;
    MarkAfterDelay(a->Ct(), &before).Forget();
    Close("A", true);
    EXPECT_TRUE(first.IsCancellationRequested());

    EXPECT_EQ(Open("A"), a);
    EXPECT_FALSE(a->Ct().IsCancellationRequested());
    MarkAfterDelay(a->Ct(), &after).Forget();
    // Longer than both 0.1 s delays, so the first flag stays false because of the cancellation and
    // not for lack of time.
    Advance(0.2);
    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
}

TEST_F(UiManagerTest, TheNextOpenTakesTheCopyHiddenLast) {
    ProbePanel* first = Open("B");
    ProbePanel* second = Open("B");
    ASSERT_NE(first, second);
    Close("B", true);  // from the top down: the second copy is hidden first
    ASSERT_EQ(manager().hiddenList.size(), 2u);
    // The hidden list now holds second, then first, and opens take from its end: first comes back
    // before second.
    EXPECT_EQ(Open("B"), first);
    EXPECT_EQ(Open("B"), second);
    EXPECT_TRUE(manager().hiddenList.empty());
}

TEST_F(UiManagerTest, OneCloseRemovesEveryPanelOfThatNameAndResumesThePanelBelow) {
    ProbePanel* below = Open("X");
    Open("A");
    Open("A");
    EXPECT_EQ(StackNames(), (Names{"X", "A", "A"}));
    Close("A", false);
    EXPECT_EQ(StackNames(), (Names{"X"}));
    EXPECT_FALSE(below->IsUiPause());
    // One resume for the whole close, not one for each of the two panels removed.
    EXPECT_EQ(below->resumes, 1);
    EXPECT_EQ(manager().canvasRoot->childCount(), 1u);
}

TEST_F(UiManagerTest, AClosedNameThatIsNotOpenStillResumesTheTopButCloseUISendsNothing) {
    Open("A");
    ProbePanel* b = Open("B");
    Close("Nope", false);
    EXPECT_EQ(StackNames(), (Names{"A", "B"}));
    EXPECT_EQ(b->resumes, 1);

    ClassExtent::closeUI(this, "Nope", false);
    // Still 1: unlike the close event above, the helper does not reach the manager for a name that
    // is not open.
    EXPECT_EQ(b->resumes, 1);
    ClassExtent::closeUI(this, "B", true);
    EXPECT_EQ(StackNames(), (Names{"A"}));
}

TEST_F(UiManagerTest, BackMainUIClosesFromTheTopDownToTheHomeScreen) {
    const std::string home(UILayoutConstants::MainUIName);
    struct Case {
        const char* what;
        Names open, left;
    };
    const Case cases[] = {{"home below", {home, "A", "B"}, {home}}, {"no home", {"A", "B"}, {}}};
    for (const auto& c : cases) {
        Names closed;
        for (const auto& name : c.open) Open(name)->onClose = [&closed, name] { closed.push_back(name); };
        manager().BackMainUI();
        EXPECT_EQ(closed, (Names{"B", "A"})) << c.what;
        EXPECT_EQ(StackNames(), c.left) << c.what;
        // In the first case the home panel is still open and its hook writes to the closed list,
        // so it has to go while that list is in scope. In the second case there is nothing of that
        // name to remove.
        Close(home, false);
    }
}

TEST_F(UiManagerTest, ALayoutThatIsMissingOrNotAPanelOpensNothing) {
    ProbePanel* a = Open("A");
    for (std::string_view path : {std::string_view("prefabs/UI/Test/NoSuchPanel"), kNotAPanelPath}) {
        log.Clear();
        Open("Broken", path);
        const auto errors = log.Errors();
        const std::string expected = "UI : " + std::string(path) + " No UIBase added!";
        // Only the ending is compared, so text the log puts in front of the message does not
        // matter.
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const auto& e) { return e.ends_with(expected); }))
            << log.All();
        EXPECT_EQ(StackNames(), (Names{"A"})) << path;
        EXPECT_FALSE(a->IsUiPause()) << path;
        EXPECT_EQ(manager().canvasRoot->childCount(), 1u) << path;
    }
    // The one entry is A's open; neither failed open was reported to the guide.
    EXPECT_EQ(guide->opened.size(), 1u);
}

TEST_F(UiManagerTest, PanelsOpenedFromPanelCodeLandOnTopOfTheStackAsItStands) {
    ProbePanel* a = Open("A");
    ProbePanel* b = Open("B");
    b->onClose = [this] { Open("C"); };
    // B's hook opens C while this close is still running. B has already left the stack, so C
    // records A as the panel before it, and A has to stay paused.
    Close("B", true);
    EXPECT_EQ(StackNames(), (Names{"A", "C"})) << "C opened over what was left of the stack, and stays open";
    EXPECT_EQ(manager().FindUIByUiStack("C")->beforeUIName, "A");
    EXPECT_TRUE(a->IsUiPause());

    b->onClose = nullptr;
    b->onInit = [this] { Open("E"); };
    // Makes sure that the open below reuses this very copy, the one that carries the onInit hook.
    ASSERT_EQ(b->node()->parent(), manager().hiddenRoot);
    EXPECT_EQ(Open("B", kProbePath), nullptr) << "B is open, though not on top";
    EXPECT_EQ(StackNames(), (Names{"A", "C", "B", "E"})) << "E opened from InitUI lands above B";
    EXPECT_TRUE(b->IsUiPause());
    EXPECT_EQ(manager().FindUIByUiStack("E")->beforeUIName, "B");
}

TEST_F(UiManagerTest, AClosedPanelThatClosesItsOwnNameAgainIsClosedOnce) {
    Open("X");
    ProbePanel* a = Open("A");
    // Sends a second close for the same name from within OnClose. The count of 1 below shows that
    // the nested close does not reach this panel again.
    a->onClose = [a] { a->CloseUIDestroy(); };
    Close("A", false);
    EXPECT_EQ(a->closes, 1);
    EXPECT_EQ(StackNames(), (Names{"X"}));
}

TEST_F(UiManagerTest, TheGuideEngineIsToldOfEveryOpenWithThePanel) {
    ProbePanel* a = Open("A");
    Close("A", true);
    EXPECT_EQ(Open("A"), a);
    ProbePanel* b = Open("B");
    // Reopening a hidden copy is reported just like a first open, so a appears twice.
    EXPECT_EQ(guide->opened, (std::vector<UIBase*>{a, a, b}));
}

TEST_F(UiManagerTest, APanelDestroyedByOthersLeavesTheStack) {
    ProbePanel* a = Open("A");
    const CancellationToken ct = a->Ct();
    // Goes past the manager without a close event, yet the next check expects A to count as not
    // open at once, before a frame has run.
    Node::Destroy(a->node());
    EXPECT_FALSE(manager().CheckOpen("A"));
    ProbePanel* b = Open("B");
    EXPECT_EQ(b->beforeUIName, "");
    EXPECT_EQ(StackNames(), (Names{"B"}));
    RunFrames(1);
    EXPECT_TRUE(ct.IsCancellationRequested());
}

}  // namespace
