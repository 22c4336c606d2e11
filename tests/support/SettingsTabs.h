#pragma once

#include <memory>

#include "accounts/settings/ToggleTitle.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "platform/runtime/Node.h"

namespace folimo::test {

// Opens the settings panel on one of its tabs, as its callers do.
inline void OpenSettingsPanel(SettingTogTypes tab) {
    ClassExtent::openUI(nullptr, UILayoutConstants::SettingsPanelUIPath, UILayoutConstants::SettingsPanelUIName,
                        std::make_shared<ToggleTitle>(static_cast<int>(tab)));
}

// The tab of type T in the open settings panel; null while the panel is not open.
template <class T>
T* SettingsTab() {
    auto* panel = UIManager::Instance()->FindUIByUiStack(UILayoutConstants::SettingsPanelUIName);
    return panel ? panel->node()->GetComponentInChildren<T>(true) : nullptr;
}

}  // namespace folimo::test
