#pragma once

#include <string_view>

#include "platform/json/Json.h"
#include "platform/runtime/Object.h"

namespace folimo {

// What several account prompts do alike: lead to the sign-up or the log-in page, and
// tell analytics what was tapped.
namespace PromptSteps {

// The sign-up page, without open data.
void OpenSignUpPage(const void* caller);
// The log-in page; a CreatUserInfoNew as record prefills it.
void OpenLogInPage(const void* caller, ObjectPtr record);
void Track(std::string_view event, json::Json properties = json::Json::object());

}  // namespace PromptSteps

}  // namespace folimo
