/*
 * Checks that the app scene has its UI manager, camera, roots and open and close handlers in place
 * without a frame being run, and that taps follow draw order rather than stack order.
 */
#include "UiProbePanel.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/tools/AppInstance.h"
#include "platform/ui/UiTest.h"

using namespace folimo;
using namespace folimo::test;

namespace {
class UiAppSceneTest : public PanelApp {};

TEST_F(UiAppSceneTest, TheSceneIsReadyForPanelsBeforeTheFirstFrame) {
    ASSERT_NE(UIManager::Instance(), nullptr);
    EXPECT_NE(AppInstance::MainUICamera(), nullptr);
    EXPECT_EQ(manager().mainCamera, AppInstance::MainUICamera());
    EXPECT_TRUE(manager().canvasRoot->activeInHierarchy());
    EXPECT_FALSE(manager().hiddenRoot->activeInHierarchy());
    EXPECT_TRUE(BrenvikEventManager::Instance().HasEntry(BrenvikEventName::OPEN_UI));
    EXPECT_TRUE(BrenvikEventManager::Instance().HasEntry(BrenvikEventName::Close_UI));
}

TEST_F(UiAppSceneTest, TouchesReachThePanelDrawnOnTopNotTheTopOfTheStack) {
    ProbePanel* a = Open("A");
    // Offset -1 places B one sibling lower, under A, while B is still the stack's top, so the two
    // orders disagree.
    ProbePanel* b = Open("B", kProbePath, nullptr, -1);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(ui::Tap(*a->node()->Find("Background")));
    EXPECT_FALSE(ui::Tap(*b->node()->Find("Background"))) << "A covers B, whatever the stack says";
}

}  // namespace
