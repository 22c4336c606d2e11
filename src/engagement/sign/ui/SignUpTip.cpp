/*
 * Sends a guest from the sign-up prompt to the account creation page: InitUI takes an optional
 * callback from the opener, and GoToRegist runs it, records the source of the registration, opens
 * the page and closes the prompt.
 */
#include "engagement/sign/ui/SignUpTip.h"

#include <string>
#include <utility>

#include "accounts/login/CreatAccountLogic.h"
#include "engagement/sign/ui/GoRegisterData.h"
#include "framework/core/LogicMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/PersistentCall.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(SignUpTip);
FOLIMO_REGISTER_UI_ACTION(SignUpTip, GoToRegist);
FOLIMO_REGISTER_UI_ACTION(SignUpTip, CloseUIDestroy);

void SignUpTip::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    const GoRegisterData* go = As<GoRegisterData>(data);
    // No data, or data of another type, leaves no callback.
    CloseCall = go ? go->GoRegisterCall : nullptr;
}

void SignUpTip::GoToRegist() {
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance())
        analytics->SetAmplitudeEvent(AmplitudeEventName::ClickSignUpNowButton);
    // Emptied before the call, so the callback runs at most once even if it leads back here.
    if (auto call = std::exchange(CloseCall, nullptr)) call();
    if (auto* accounts = LogicMgr::Instance().GetLogicObjectByType<CreatAccountLogic>())
        accounts->RegisterSource = std::string(AmplitudeEventName::RegisterSource3);
    ClassExtent::openUI(this, UILayoutConstants::CreatAccountNewPath, UILayoutConstants::CreatAccountNewName);
    CloseUIDestroy();
}

}  // namespace folimo
