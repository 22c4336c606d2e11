/*
 * Shows the check-in rules in the current language and sets a font to match.
 */
#include "engagement/sign/ui/SignRuleUI.h"

#include "framework/localization/LocaliZationMgr.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/Text.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(SignRuleUI);
FOLIMO_REGISTER_UI_ACTION(SignRuleUI, CloseUIDestroy);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<SignRuleUI>("SignRuleUI").Field("CloseBtn", &SignRuleUI::CloseBtn).Field("ruleText", &SignRuleUI::ruleText);
    return true;
}();

constexpr std::string_view kEnglishFont = "Fonts & Materials/Mostardesign - Sofia Pro Soft Bold SDF";
constexpr std::string_view kChineseFont = "Fonts & Materials/FZY4J SDF";
}  // namespace

void SignRuleUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    if (!ruleText) return;
    // Only the font depends on this test; the text itself comes from the language table by key.
    // Languages other than English get the second font.
    const bool english = LocaliZationMgr::CurrentLanguage() == LanguageTypeVorn::English;
    ruleText->SetText(LocaliZationMgr::GetStrOnly("CHECK_IN_RULES"));
    // If the font cannot be loaded, the text keeps the font it has, so the rules still appear.
    if (auto font = Resources::LoadFont(english ? kEnglishFont : kChineseFont)) ruleText->SetFont(font);
}

}  // namespace folimo
