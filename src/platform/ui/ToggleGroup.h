#pragma once

#include <vector>

#include "platform/runtime/Component.h"

namespace folimo {

class Toggle;

// Keeps at most one of its toggles on, and exactly one unless switching off is allowed.
class ToggleGroup : public Component {
public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& other) : Component(other), allowSwitchOff(other.allowSwitchOff) {}

    bool allowSwitchOff = false;

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // Switches every other toggle off, telling each.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    // Without switching off allowed: the first toggle on when none is, only the first when several are.
    void EnsureValidState();

protected:
    void Start() override { EnsureValidState(); }
    void OnEnable() override { EnsureValidState(); }

private:
    std::vector<Toggle*> toggles_;  // toggles remove themselves when disabled
};

}  // namespace folimo
