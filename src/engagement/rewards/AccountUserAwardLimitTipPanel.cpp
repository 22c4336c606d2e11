/*
 * Listens to the close button while the panel's events are registered; a click sends
 * CloseAndShowTip and then closes the panel.
 */
#include "engagement/rewards/AccountUserAwardLimitTipPanel.h"

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/Button.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(AccountUserAwardLimitTipPanel);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<AccountUserAwardLimitTipPanel>("AccountUserAwardLimitTipPanel")
        .Field("closeBtn", &AccountUserAwardLimitTipPanel::closeBtn);
    return true;
}();
}  // namespace

void AccountUserAwardLimitTipPanel::RegisterEventMessage() {
    UIBase::RegisterEventMessage();
    // The id is kept because RemoveListener needs it to take off exactly this lambda, which
    // captures the panel.
    if (Button* close = closeBtn.get()) click_ = close->onClick.AddListener([this] { CloseHand(); });
}

void AccountUserAwardLimitTipPanel::UnRegisterEventMessage() {
    UIBase::UnRegisterEventMessage();
    if (Button* close = closeBtn.get()) close->onClick.RemoveListener(click_);
    click_ = 0;
}

void AccountUserAwardLimitTipPanel::CloseHand() {
    // Sent before the close begins, so the message does not depend on the panel outliving
    // CloseUIDestroy.
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::CloseAndShowTip);
    CloseUIDestroy();
}

}  // namespace folimo
