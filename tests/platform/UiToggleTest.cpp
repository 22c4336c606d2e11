/*
 * Taps three toggles that share a group and checks which stay on and what they report. A test
 * calls Build first with the group's rule, since the rule is set before the first frame, in which
 * the group may switch a toggle on. Listeners write index and state into one shared list, so the
 * order of reports across toggles can be checked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiTest.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {
class UiToggle : public test::TestApp {
protected:
    void Build(bool allowSwitchOff) {
        Node* canvas = test::MakeRootCanvas();
        group = canvas->AddComponent<ToggleGroup>();
        group->allowSwitchOff = allowSwitchOff;
        for (int i = 0; i < 3; ++i) {
            // Centres are 150 apart and the toggles 100 wide, which leaves gaps of 50, so a tap
            // hits one toggle only.
            Node* n = test::MakeRect(*canvas, "Toggle" + std::to_string(i), {100, 100}, {i * 150.0, 0});
            n->AddComponent<Image>();
            auto* t = n->AddComponent<Toggle>();
            t->SetGroup(group);
            t->onValueChanged.AddListener([this, i](bool on) { reports.push_back({i, on}); });
            toggles.push_back(t);
        }
        RunFrames(1);
    }
    int OnCount() const {
        int n = 0;
        for (auto* t : toggles) n += t->isOn();
        return n;
    }

    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::pair<int, bool>> reports;
};
}  // namespace

TEST_F(UiToggle, AGroupThatMayNotSwitchOffKeepsExactlyOneOn) {
    Build(false);
    EXPECT_EQ(OnCount(), 1) << "the group switches its first toggle on at start";
    EXPECT_TRUE(toggles[0]->isOn());

    ui::Tap(*toggles[2]->node());
    EXPECT_EQ(OnCount(), 1);
    EXPECT_TRUE(toggles[2]->isOn());

    // A tap on the one that is on leaves it on, and says so again.
    reports.clear();
    ui::Tap(*toggles[2]->node());
    EXPECT_EQ(OnCount(), 1);
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_EQ(reports, (std::vector<std::pair<int, bool>>{{2, true}}));

    // Switching several on by code still leaves one.
    toggles[0]->SetIsOn(true);
    // The later call wins: toggle 1 goes on and the group switches toggle 0 off.
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(OnCount(), 1);
    EXPECT_TRUE(toggles[1]->isOn());
}

TEST_F(UiToggle, AGroupThatMaySwitchOffLetsTheLastOneGo) {
    Build(true);
    EXPECT_EQ(OnCount(), 0);
    ui::Tap(*toggles[1]->node());
    ui::Tap(*toggles[1]->node());
    EXPECT_EQ(OnCount(), 0);
    // The whole list is compared, so it also shows that nothing was reported while the group
    // started with all toggles off.
    EXPECT_EQ(reports, (std::vector<std::pair<int, bool>>{{1, true}, {1, false}}));
}
