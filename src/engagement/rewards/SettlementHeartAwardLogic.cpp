/*
 * Carries one heart award from its looping heart to the panel's close. Once the appear step is
 * done, a one-shot tick is armed; it hides the info, starts the leaving animation, and
 * DisappearPlayComplete then announces the close and destroys the panel.
 */
#include "engagement/rewards/SettlementHeartAwardLogic.h"

#include "engagement/rewards/HeartAwardPanel.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/tick/Tick.h"
#include "platform/runtime/Node.h"

namespace folimo {

namespace {
// Adding and removing both build the handle here, so the tick that is cancelled is the one that
// was armed.
TickAction LeaveHandle(SettlementHeartAwardLogic* logic) {
    return TickAction::Of<&SettlementHeartAwardLogic::DelayTimeComplete>(logic);
}
}  // namespace

void SettlementHeartAwardLogic::LoopThenLeave() {
    HeartAwardBaseLogic::AppearPlayComplete();
    Tick::AddCallback(LeaveHandle(this), kLoopSeconds, 1, true);
}

void SettlementHeartAwardLogic::CancelLeave() { Tick::RemoveCallback(LeaveHandle(this)); }

void SettlementHeartAwardLogic::AppearPlayComplete() { LoopThenLeave(); }

void SettlementHeartAwardLogic::DelayTimeComplete() {
    if (panel->infoObj) panel->infoObj->SetActive(false);
    PlaySkeleton("animation3", false);
}

void SettlementHeartAwardLogic::DisappearPlayComplete() {
    // The panel (and with it this logic) may be gone once the chain has moved on.
    HeartAwardPanel* closing = panel;
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::CloseHeartAwardName);
    closing->CloseUIDestroy();
}

// A pending tick points at this logic, so it must go together with the listeners.
void SettlementHeartAwardLogic::RemoveEvent() {
    HeartAwardBaseLogic::RemoveEvent();
    CancelLeave();
}

}  // namespace folimo
