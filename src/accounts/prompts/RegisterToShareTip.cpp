/*
 * Styles the tip's text for the current language and leads on to sign-up. The button reports the
 * tap first, then opens the sign-up page. After that it closes the page named by
 * AtlasExplainUIName and, last, the tip itself, which is the caller of the steps before.
 */
#include "accounts/prompts/RegisterToShareTip.h"

#include "accounts/prompts/PromptSteps.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/Text.h"
#include "shell/analytics/AmplitudeEventName.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(RegisterToShareTip);
FOLIMO_REGISTER_UI_ACTION(RegisterToShareTip, BtnEventGotoRegiser);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<RegisterToShareTip>("RegisterToShareTip").Field("text", &RegisterToShareTip::text);
    return true;
}();
}  // namespace

void RegisterToShareTip::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    // A layout without the label still opens; only the styling is skipped.
    if (!text) return;
    const bool english = LocaliZationMgr::CurrentLanguage() == LanguageTypeVorn::English;
    text->lineSpacing = english ? 1.3 : 1;
    text->alignment = english ? TextAnchor::UpperLeft : TextAnchor::UpperCenter;
    // Spacing and alignment are set as plain fields, so the redraw and the new layout are
    // requested by hand.
    text->SetVerticesDirty();
    text->SetLayoutDirty();
}

void RegisterToShareTip::BtnEventGotoRegiser() {
    PromptSteps::Track(AmplitudeEventName::Clickpokedexregisterbutton);
    PromptSteps::OpenSignUpPage(this);
    ClassExtent::closeUI(this, UILayoutConstants::AtlasExplainUIName, false);
    CloseUIDestroy();
}

}  // namespace folimo
