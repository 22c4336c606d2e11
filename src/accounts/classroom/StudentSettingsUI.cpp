/*
 * Collects the settings tabs and opens the panel on the page its caller asked for. InitUI rebuilds
 * the tab list first, then reads the opening data as a ToggleTitle, and from there records the
 * type, selects the account tab when asked and hands this panel to the account page. The back
 * button closes and destroys the panel.
 */
#include "accounts/classroom/StudentSettingsUI.h"

#include "accounts/classroom/StudentAccountUI.h"
#include "accounts/settings/ToggleOnClick.h"
#include "accounts/settings/ToggleTitle.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/Toggle.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(StudentSettingsUI);
FOLIMO_REGISTER_UI_ACTION(StudentSettingsUI, BackBtnClick);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<StudentSettingsUI>("StudentSettingsUI")
        .Field("tabToggles", &StudentSettingsUI::tabToggles)
        .Field("returnBut", &StudentSettingsUI::returnBut)
        .Field("AccountUI", &StudentSettingsUI::AccountUI);
    return true;
}();

constexpr int kAccountToggle = 1;
}  // namespace

// The panel keeps no open data and no logic module, so the base's opening is left out.
void StudentSettingsUI::InitUI(const ObjectPtr& data) {
    // Emptied first, so a repeated InitUI does not append the same tabs twice. kAccountToggle is a
    // position in this list, so it depends on the order in which the tabs are found.
    toggles.clear();
    if (Node* tabs = tabToggles.get())
        for (ToggleOnClick* tab : tabs->GetComponentsInChildren<ToggleOnClick>(true)) {
            tab->InitSettingsTad();
            toggles.emplace_back(tab);
        }
    // Null data and data of another type both give null here: the tabs are ready, but _settingType
    // keeps its value and the account page is not initialised.
    const auto* title = dynamic_cast<const ToggleTitle*>(data.get());
    if (!title) return;
    _settingType = static_cast<std::int32_t>(title->togType);
    // With one tab, 1 < 1 fails and nothing is selected; with two, toggles[1] is turned on.
    if (title->togType == SettingTogTypes::Account && kAccountToggle < static_cast<int>(toggles.size()))
        if (Toggle* toggle = toggles[kAccountToggle] ? toggles[kAccountToggle]->Toggle_.get() : nullptr)
            toggle->SetIsOn(true);
    if (StudentAccountUI* account = AccountUI.get()) account->InitStudentAccountUI(this);
}

void StudentSettingsUI::BackBtnClick() { CloseUIDestroy(); }

}  // namespace folimo
