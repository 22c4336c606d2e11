/*
 * Opens, hides, closes and reopens panels through the PanelApp helpers and watches what happens to
 * the panel node, its logic module and the manager's hidden list. LogicCounts is passed in as
 * panel data and outlives the panel, so it can record the module's steps and updates across a
 * close and a reopen. The ClassExtent shortcuts are tested on the same open panels, looked up by
 * name and then by type.
 */
#include <memory>
#include <string>
#include <vector>

#include "UiProbePanel.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "home/main/MainUI.h"
#include "home/main/UserHeadUI.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"

using namespace folimo;
using namespace folimo::test;

namespace {
using Steps = std::vector<std::string>;

class PanelBaseTest : public PanelApp {};

TEST_F(PanelBaseTest, ALogicModuleRunsOnTheSchedulerFromItsOpenUntilItsPanelCloses) {
    auto counts = std::make_shared<LogicCounts>();
    ProbePanel* panel = Open("L", kProbePath, counts);
    ASSERT_NE(panel->logic, nullptr);
    EXPECT_EQ(counts->steps, (Steps{"InitData", "InitUI", "AddEvent"}));
    // Updates and late updates come once a frame, hence exactly three. Fixed updates follow
    // elapsed time rather than frames, so only their presence is checked.
    RunFrames(3, 0.05);
    EXPECT_EQ(counts->updates, 3);
    EXPECT_EQ(counts->lateUpdates, 3);
    EXPECT_GT(counts->fixedUpdates, 0);

    panel->node()->SetActive(false);  // inactive for any reason: its events go
    EXPECT_EQ(counts->steps.back(), "RemoveEvent");
    // Reactivating records no step: the full list further down goes straight from RemoveEvent to
    // Dispose.
    panel->node()->SetActive(true);

    Close("L", true);
    EXPECT_EQ(counts->steps.back(), "Dispose");
    EXPECT_EQ(panel->logic, nullptr);
    // The count staying at three proves that the closed panel's module has left the scheduler.
    RunFrames(2);
    EXPECT_EQ(counts->updates, 3);

    Open("L");  // the kept data gives the reopened panel a new module
    EXPECT_EQ(counts->steps, (Steps{"InitData", "InitUI", "AddEvent", "RemoveEvent", "Dispose", "InitData", "InitUI",
                                    "AddEvent"}));
    RunFrames(1);
    EXPECT_EQ(counts->updates, 4);
}

TEST_F(PanelBaseTest, APanelClosesItsOwnNameWithHideOrDestroy) {
    ProbePanel* a = Open("A");
    a->CloseUIToHide();
    EXPECT_EQ(a->node()->parent(), manager().hiddenRoot);
    // Reopening a hidden panel returns the same object, not a new copy.
    EXPECT_EQ(Open("A"), a);
    a->CloseUIDestroy();
    EXPECT_TRUE(a->node()->destroyed());
    EXPECT_TRUE(manager().hiddenList.empty());
}

TEST_F(PanelBaseTest, ShortcutsOpenByNameAndFindPanelsOfTheirType) {
    ClassExtent::openUI(this, kProbePath, "A", std::make_shared<LogicCounts>());
    auto* a = ClassExtent::getPanel<ProbePanel>(this, "A");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<LogicCounts>(a->panelData), nullptr);
    // The name is open but the panel has another type; the next line asks for a name that is not
    // open. Both give null.
    EXPECT_EQ(ClassExtent::getPanel<MainUI>(this, "A"), nullptr);
    EXPECT_EQ(ClassExtent::getPanel<ProbePanel>(this, "B"), nullptr);
}

TEST_F(PanelBaseTest, TheHeartsCounterIsRaisedOnlyWhileTheHomeScreenIsOpen) {
    const std::string home(UILayoutConstants::MainUIName);
    // The raise must cope with a panel of the right name and wrong type. It is closed afterwards
    // so that the real home screen can take the name.
    Open(home);  // a panel of that name that is not the home screen
    ClassExtent::SetRewardUiLayer(this, UILayerEnum::MAX_TOP);
    Close(home, false);

    Open(home, UILayoutConstants::MainUIPath);
    auto* main = ClassExtent::getPanel<MainUI>(this, home);
    ASSERT_NE(main, nullptr);
    Node* counter = main->node()->Find("Top/XinXin");
    // The reference has to point into the opened copy; if it still pointed at the layout's
    // counter, raising it would change nothing on screen.
    ASSERT_EQ(main->UserHeadUi->XinXinTabObj.get(), counter) << "the copy's own counter";

    ClassExtent::SetRewardUiLayer(this, UILayerEnum::MAX_TOP);
    auto* canvas = counter->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingOrder, 3000);
    EXPECT_NE(counter->GetComponent<GraphicRaycaster>(), nullptr);

    // Takes off both components that the raise added, so the counter sorts with its parent again.
    ClassExtent::SetRewardUiLayer(this, UILayerEnum::RESET);
    EXPECT_EQ(counter->GetComponent<Canvas>(), nullptr);
    EXPECT_EQ(counter->GetComponent<GraphicRaycaster>(), nullptr);
}

}  // namespace
