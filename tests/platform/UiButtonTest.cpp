/*
 * Checks which taps and drags make a button fire its click event. The fixture builds one button on
 * a root canvas and counts its clicks; the tests then cover it, disable it or release the finger
 * elsewhere, and compare both the result of ui::Tap and the count. New nodes get one frame before
 * they are touched.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTest.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {
class UiButton : public test::TestApp {
protected:
    UiButton() {
        canvas = test::MakeRootCanvas();
        Node* node = test::MakeRect(*canvas, "Button", {200, 80});
        node->AddComponent<Image>();
        button = node->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        RunFrames(1);
    }

    // A full-screen image in a layer drawn above the button.
    CanvasGroup* AddOverlay() {
        Node* layer = test::MakeSortedLayer(*canvas, "Overlay", 10);
        layer->AddComponent<Image>();
        auto* group = layer->AddComponent<CanvasGroup>();
        RunFrames(1);
        return group;
    }

    Node* canvas = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};
}  // namespace

TEST_F(UiButton, TapReachesAnUncoveredButton) {
    EXPECT_TRUE(ui::Tap(*button->node()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiButton, AnOverlayWithAHigherSortOrderTakesTheTapUnlessItLetsTouchesThrough) {
    CanvasGroup* overlay = AddOverlay();
    // Even when it comes later in the hierarchy, the button stays below the higher-sorted layer.
    button->node()->SetAsLastSibling();
    // False means the tap did not reach the button.
    EXPECT_FALSE(ui::Tap(*button->node()));
    EXPECT_EQ(clicks, 0);

    // The overlay's image is still there and still on top; only its claim on touches is dropped.
    overlay->blocksRaycasts = false;
    EXPECT_TRUE(ui::Tap(*button->node()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiButton, AButtonDrawnLaterInTheSameCanvasCoversAnEarlierOne) {
    // Added after the button under the same parent, so it is drawn over it, and at 400 x 400 it
    // hides all of the 200 x 80 button.
    Node* cover = test::MakeRect(*canvas, "Cover", {400, 400});
    cover->AddComponent<Image>();
    RunFrames(1);
    EXPECT_FALSE(ui::Tap(*button->node()));
    cover->GetComponent<Image>()->raycastTarget = false;
    EXPECT_TRUE(ui::Tap(*button->node()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiButton, AnInactiveOrNonInteractableButtonNeverFires) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*disable)(Button&);
    };
    const Case cases[] = {
        {"node inactive", [](Button& b) { b.node()->SetActive(false); }},
        {"component disabled", [](Button& b) { b.SetEnabled(false); }},
        {"not interactable", [](Button& b) { b.SetInteractable(false); }},
        {"group not interactable", [](Button& b) { b.node()->AddComponent<CanvasGroup>()->interactable = false; }},
    };
    for (const auto& c : cases) {
        // Placed 300 up so that it does not overlap the fixture's button, which is also 80 high.
        Node* node = test::MakeRect(*canvas, c.name, {200, 80}, {0, 300});
        node->AddComponent<Image>();
        auto* b = node->AddComponent<Button>();
        int fired = 0;
        b->onClick.AddListener([&fired] { ++fired; });
        RunFrames(1);
        ui::Tap(*node);
        // Without this first click, a button that could not be tapped at all would pass the check
        // after disabling.
        ASSERT_EQ(fired, 1) << c.name << ": the tap reaches it while it is usable";
        c.disable(*b);
        RunFrames(1);
        ui::Tap(*node);
        EXPECT_EQ(fired, 1) << c.name;
        // The listener refers to this round's local counter, and the next button takes the same
        // place, so the node has to be gone before the round ends.
        Node::Destroy(node);
        RunFrames(1);
    }
}

TEST_F(UiButton, AReleaseOverTheButtonClicksAndOneElsewhereDoesNot) {
    // Nothing takes the drag here, so moving about before the release does not matter.
    ui::Drag(*button->node(), {-50, 0}, {50, 0}, 5);
    // Offsets count from the button's centre: 50 to either side is within its half width of 100,
    // while 300 up is far beyond its half height of 40.
    EXPECT_EQ(clicks, 1);
    // Releasing outside the button is not.
    ui::Drag(*button->node(), {0, 0}, {0, 300}, 5);
    EXPECT_EQ(clicks, 1);
}
