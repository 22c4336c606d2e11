/*
 * Shows whichever of two text nodes fits the interface language and opens the agreement and
 * privacy pages through the lock panel. It follows language changes only while enabled, and both
 * links take the same path through OpenBehindGate.
 */
#include "accounts/prompts/CreateAgrTextCotroll.h"

#include <string>

#include "framework/localization/LocaliZationMgr.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "net/api/URLConstants.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/PersistentCall.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(CreateAgrTextCotroll);
FOLIMO_REGISTER_UI_ACTION(CreateAgrTextCotroll, OpenAgreement);
FOLIMO_REGISTER_UI_ACTION(CreateAgrTextCotroll, OpenPrivacy);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<CreateAgrTextCotroll>("CreateAgrTextCotroll")
        .Field("EnText", &CreateAgrTextCotroll::EnText)
        .Field("ZHText", &CreateAgrTextCotroll::ZHText);
    return true;
}();

// Web pages sit behind the gate whenever the ops switch asks for it.
void OpenBehindGate(std::string url) {
    // The callback owns the address, since it may run after this function has returned.
    CommonToastTool::OpenLockPanelNoConditions([url = std::move(url)] { CommonToastTool::OpenWebPage(url, true); });
}

using Listener = LocalizeNotification::Listener;
}  // namespace

void CreateAgrTextCotroll::OnEnable() {
    LocaliZationMgr::OnLocalize().Add(Listener::Of<&CreateAgrTextCotroll::Refresh>(this));
    // Catches up with a language change made while the component was disabled and not listening.
    Refresh();
}

void CreateAgrTextCotroll::OnDisable() {
    // Names the same method and object as OnEnable, so that the listener added there is the one
    // removed.
    LocaliZationMgr::OnLocalize().Remove(Listener::Of<&CreateAgrTextCotroll::Refresh>(this));
}

void CreateAgrTextCotroll::Refresh() {
    // Every language other than English gets ZHText, so the two nodes are never shown together.
    const bool english = LocaliZationMgr::CurrentLanguage() == LanguageTypeVorn::English;
    if (EnText) EnText->SetActive(english);
    if (ZHText) ZHText->SetActive(!english);
}

void CreateAgrTextCotroll::OpenAgreement() { OpenBehindGate(URLConstants::AgreementUrl()); }
void CreateAgrTextCotroll::OpenPrivacy() { OpenBehindGate(URLConstants::PrivacyUrl()); }

}  // namespace folimo
