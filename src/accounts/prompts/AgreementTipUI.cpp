/*
 * Turns the answer to the consent prompt into an event for whoever is listening, then closes the
 * prompt. It calls no form directly; a cancel is also tracked, with the source that InitUI
 * received.
 */
#include "accounts/prompts/AgreementTipUI.h"

#include "accounts/prompts/PromptSteps.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/PersistentCall.h"
#include "shell/analytics/AmplitudeEventName.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(AgreementTipUI);
FOLIMO_REGISTER_UI_ACTION(AgreementTipUI, AgreeBtnEvent);
FOLIMO_REGISTER_UI_ACTION(AgreementTipUI, CancleBtnEvent);

void AgreementTipUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    // Data that is not a string leaves ampCancelStr as it was.
    if (const auto* source = As<std::string>(data)) ampCancelStr = *source;
}

void AgreementTipUI::AgreeBtnEvent() {
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::AgreementBtnLoginClick);
    CloseUIDestroy();
}

void AgreementTipUI::CancleBtnEvent() {
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::AgreementBtnCloseClick);
    CloseUIDestroy();
    PromptSteps::Track(AmplitudeEventName::ClickCancel, {{"Source", ampCancelStr}});
}

}  // namespace folimo
