/*
 * Declares a selectable control with an on/off state, a graphic that follows it and an event that
 * reports it. Both public setters lead to one private method and differ in whether listeners are
 * told.
 */
#pragma once

#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace folimo {

class ToggleGroup;

// An on/off control; in a group, switching one on switches the others off.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Toggle() = default;
    Toggle(const Toggle&) = default;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);

    // Shown while on.
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void RemapUnlistedAfterClone(const CloneMap& map) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowState();

    bool isOn_ = false;
    // Stays set while the toggle is disabled, so OnEnable can register with the same group again.
    Ref<ToggleGroup> group_;
};

}  // namespace folimo
