/*
 * Switches toggles on and off and keeps the toggles of a group consistent. Changes of state go
 * through Toggle::Set, which stores the new state, lets the group object or switch the others off,
 * updates the graphic and then tells the listeners. The group calls back into the same Set for the
 * other toggles, so the new state must be stored before the group is told.
 */
#include "platform/ui/Toggle.h"

#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(Toggle);
FOLIMO_REGISTER_COMPONENT(ToggleGroup);

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaves the old group first, so the toggle is not listed in two groups.
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(*this);
    group_ = group;
    if (group && isActiveAndEnabled()) {
        group->RegisterToggle(*this);
        if (isOn_) group->NotifyToggleOn(*this);
    }
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group_.get()) g->RegisterToggle(*this);
    ShowState();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(*this);
}

void Toggle::Set(bool on, bool notify) {
    // This also ends the calls between toggle and group, as a toggle already off does nothing.
    if (isOn_ == on) return;
    isOn_ = on;
    ToggleGroup* g = group_.get();
    // The state is already changed here, so AnyTogglesOn counts the other toggles. With A alone on
    // and switching off not allowed, Set(false) on A finds none on and puts A back on.
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // In a group that must keep one on, the last toggle on stays on.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    ShowState();
    // Also when the group kept it on: a tap on the selected toggle reports "on" again.
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowState() {
    if (Graphic* g = graphic.get(); g && g->node()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

// The group is set through SetGroup, not as a field.
void Toggle::RemapUnlistedAfterClone(const CloneMap& map) { group_.Remap(map); }

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    for (Toggle* t : toggles_)
        if (t == &toggle) return;
    toggles_.push_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) { std::erase(toggles_, &toggle); }

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // A copy, since a listener told here may enable, disable or regroup toggles and so change the
    // list.
    const auto snapshot = toggles_;
    for (Toggle* t : snapshot)
        if (t != &toggle && t->isOn()) {
            if (notify)
                t->SetIsOn(false);
            else
                t->SetIsOnWithoutNotify(false);
        }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : toggles_)
        if (t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles_)
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // With switching off allowed for the moment, Set does not put the last toggle back on.
    const bool was = allowSwitchOff;
    allowSwitchOff = true;
    const auto snapshot = toggles_;
    for (Toggle* t : snapshot) {
        if (notify)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = was;
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff || toggles_.empty()) return;
    auto on = ActiveToggles();
    if (on.empty()) {
        toggles_.front()->SetIsOn(true);
        return;
    }
    // The first one stays on, so the group accepts switching off the rest.
    for (std::size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
}

}  // namespace folimo
