/*
 * Opens the sign-in window, first logging the click event if analytics exists; IfOpenSignUI calls
 * the same method, so its pop-up is logged too.
 */
#include "framework/ui/UILayoutConstants.h"
#include "home/main/MainUI.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

void MainUI::SignBtnClickEvent() {
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance())
        analytics->SetAmplitudeEvent(AmplitudeEventName::ClickSignInButton);
    ClassExtent::openUI(this, UILayoutConstants::SignUIPath, UILayoutConstants::SignName);
}

}  // namespace folimo
