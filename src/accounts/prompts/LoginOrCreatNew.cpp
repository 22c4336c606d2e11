/*
 * Offers three ways on: signing up, logging in with the account the prompt was given, or logging
 * in with another. Each choice tracks its own event, opens its page and closes the prompt. The
 * account arrives in InitUI and is used by LoginResset alone.
 */
#include "accounts/prompts/LoginOrCreatNew.h"

#include "accounts/prompts/PromptSteps.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/Text.h"
#include "shell/analytics/AmplitudeEventName.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(LoginOrCreatNew);
FOLIMO_REGISTER_UI_ACTION(LoginOrCreatNew, CreateBtn);
FOLIMO_REGISTER_UI_ACTION(LoginOrCreatNew, LoginResset);
FOLIMO_REGISTER_UI_ACTION(LoginOrCreatNew, LoginOther);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<LoginOrCreatNew>("LoginOrCreatNew").Field("accountText", &LoginOrCreatNew::accountText);
    return true;
}();
}  // namespace

void LoginOrCreatNew::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    const auto* info = As<CreatUserInfoNew>(data);
    // Keeps a copy of its own for the later tap; data of another type clears any account held
    // before.
    userInfo = info ? std::optional(*info) : std::nullopt;
    if (userInfo && accountText) accountText->SetText(userInfo->username.value_or(""));
}

void LoginOrCreatNew::CreateBtn() {
    PromptSteps::OpenSignUpPage(this);
    PromptSteps::Track(AmplitudeEventName::TokenOutCreat);
    CloseUIDestroy();
}

void LoginOrCreatNew::LoginResset() {
    PromptSteps::Track(AmplitudeEventName::TokenOutLogin);
    // Without an account this opens the page just as LoginOther does.
    PromptSteps::OpenLogInPage(this, userInfo ? MakeBox(*userInfo) : nullptr);
    CloseUIDestroy();
}

void LoginOrCreatNew::LoginOther() {
    PromptSteps::Track(AmplitudeEventName::TokenOutOtherLogin);
    // Passes no account even when one is held, because the user asked for a different one.
    PromptSteps::OpenLogInPage(this, nullptr);
    CloseUIDestroy();
}

}  // namespace folimo
