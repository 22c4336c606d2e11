/*
 * Drives one tab from its toggle: a change shows or hides the content, recolours the label and
 * reports an opening to analytics. InitSettingsTad must be called from outside first, as nothing
 * in the class calls it.
 */
#include "accounts/settings/ToggleOnClick.h"

#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(ToggleOnClick);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<ToggleOnClick>("ToggleOnClick")
        .Field("containerContent", &ToggleOnClick::containerContent)
        .Field("index_", &ToggleOnClick::index_)
        .Field("tabID", &ToggleOnClick::tabID)
        .Field("page", &ToggleOnClick::page)
        .Field("text", &ToggleOnClick::text);
    return true;
}();

// About 229, 158, 50 on a 0-255 scale: an opaque orange.
constexpr Color kOnColor{0.8980392, 0.6196079, 0.1960784, 1};
constexpr std::string_view kReportsSource = "Settings_Rrports_Tab";
}  // namespace

void ToggleOnClick::InitSettingsTad() {
    Toggle_ = node()->GetComponent<Toggle>();
    Toggle* toggle = Toggle_.get();
    if (!toggle) return;
    // Clearing first means a repeated call leaves one handler, not two. It also drops listeners
    // that others have added.
    toggle->onValueChanged.RemoveAllListeners();
    toggle->onValueChanged.AddListener([this](bool isOn) { SettingsChanged(isOn); });
}

void ToggleOnClick::SettingsChanged(bool isOn) {
    AmplitudeUtil* analytics = AmplitudeUtil::Instance();
    // Reported only as the tab turns on, and only if a page name is set.
    if (isOn && !page.empty() && analytics) analytics->OpenTab(page, tabID);
    if (containerContent) containerContent->SetActive(isOn);
    if (Text* label = text.get()) label->color = isOn ? kOnColor : Color::white();
    // Needs no page name, so a Report tab (index_ 2) that has one sends two events as it opens.
    if (isOn && index_ == kReportIndex && analytics) analytics->EnterViewReports(kReportsSource);
}

}  // namespace folimo
