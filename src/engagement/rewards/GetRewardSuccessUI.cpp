/*
 * ClickIKnow, registered as a UI action, records the IKnow event when analytics is present, closes
 * the panel and only then lets the home prompts continue, the reverse of GetEquitySuccNewUI's
 * order.
 */
#include "engagement/rewards/GetRewardSuccessUI.h"

#include "engagement/rewards/HomePromptsContinue.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/PersistentCall.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(GetRewardSuccessUI);
FOLIMO_REGISTER_UI_ACTION(GetRewardSuccessUI, ClickIKnow);

void GetRewardSuccessUI::ClickIKnow() {
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->SetAmplitudeEvent(AmplitudeEventName::IKnow);
    CloseUIDestroy();
    ContinueHomePrompts();
}

}  // namespace folimo
