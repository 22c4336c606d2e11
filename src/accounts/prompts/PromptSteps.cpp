#include "accounts/prompts/PromptSteps.h"

#include <utility>

#include "framework/log/PicBookDebug.h"
#include "framework/ui/UILayoutConstants.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

namespace {
// The sign-up and log-in pages come with their own feature; until then the prompt says so.
void NotBuiltYet(std::string_view what) { PicBookDebug::Log("not built yet: ", what); }
}  // namespace

void PromptSteps::OpenSignUpPage(const void* /*caller*/) { NotBuiltYet(UILayoutConstants::CreatAccountNewName); }

void PromptSteps::OpenLogInPage(const void* /*caller*/, ObjectPtr /*record*/) {
    NotBuiltYet(UILayoutConstants::LoginAccountNewName);
}

void PromptSteps::Track(std::string_view event, json::Json properties) {
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->CustomAmplitudeEvent(event, std::move(properties));
}

}  // namespace folimo
