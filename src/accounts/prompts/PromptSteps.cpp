/*
 * Opens the sign-up or log-in page through ClassExtent and passes tap events to analytics, so that
 * prompts share one way of doing each.
 */
#include "accounts/prompts/PromptSteps.h"

#include <utility>

#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

void PromptSteps::OpenSignUpPage(const void* caller) {
    ClassExtent::openUI(caller, UILayoutConstants::CreatAccountNewPath, UILayoutConstants::CreatAccountNewName);
}

void PromptSteps::OpenLogInPage(const void* caller, ObjectPtr record) {
    ClassExtent::openUI(caller, UILayoutConstants::LoginAccountNewPath, UILayoutConstants::LoginAccountNewName,
                        std::move(record));
}

void PromptSteps::Track(std::string_view event, json::Json properties) {
    // Without an analytics instance the event is dropped and the prompt carries on.
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->CustomAmplitudeEvent(event, std::move(properties));
}

}  // namespace folimo
