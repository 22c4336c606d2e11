/*
 * Sizes the rules text for the interface language each time the panel is initialised; its one
 * registered action is the inherited CloseUIDestroy.
 */
#include "engagement/report/ReportRuleUI.h"

#include "framework/localization/LocaliZationMgr.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/Text.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(ReportRuleUI);
FOLIMO_REGISTER_UI_ACTION(ReportRuleUI, CloseUIDestroy);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<ReportRuleUI>("ReportRuleUI").Field("des", &ReportRuleUI::des);
    return true;
}();
}  // namespace

void ReportRuleUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    Text* text = des.get();
    if (!text) return;
    const bool english = LocaliZationMgr::CurrentLanguage() == LanguageTypeVorn::English;
    text->fontSize = english ? 36 : 32;
    text->lineSpacing = english ? 1 : 0.6;
    // Size and spacing are written as plain fields above, so the text has to be told to rebuild
    // its vertices.
    text->SetVerticesDirty();
}

}  // namespace folimo
