/*
 * Keeps the ticks of both language layouts equal and opens the consent prompt, reporting the
 * prompt and the consent under the CreateAccount name.
 */
#include "accounts/prompts/SignUpConsent.h"

#include <string>

#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/ui/Toggle.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo::SignUpConsent {

void Tick(Toggle* en, Toggle* zh, bool on) {
    // Set without notifying, so a change handler that calls Tick is not run again by it. Either
    // toggle may be null.
    if (en) en->SetIsOnWithoutNotify(on);
    if (zh) zh->SetIsOnWithoutNotify(on);
}

void Ask(const void* caller) {
    ClassExtent::openUI(caller, UILayoutConstants::AgreementTipUIPath, UILayoutConstants::AgreementTipUIName,
                        MakeBox(std::string(AmplitudeEventName::CreateAccount)));
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance())
        analytics->ClosePrivacyPolicyPopup(AmplitudeEventName::CreateAccount);
}

void Given() {
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->ClickAgree(AmplitudeEventName::CreateAccount);
}

}  // namespace folimo::SignUpConsent
