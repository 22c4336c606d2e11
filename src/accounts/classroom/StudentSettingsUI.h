#pragma once

#include <cstdint>
#include <vector>

#include "framework/ui/UIBase.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Button;
class StudentAccountUI;
class ToggleOnClick;

// The classroom settings, behind the parental gate: the app's version and the account tab
// with switching seat and leaving the class. Destroyed whenever it closes.
class StudentSettingsUI : public UIBase {
public:
    Ref<Node> tabToggles;
    Ref<Button> returnBut;
    Ref<StudentAccountUI> AccountUI;
    std::vector<Ref<ToggleOnClick>> toggles;  // version, account
    std::int32_t _settingType = 0;

    void InitUI(const ObjectPtr& data) override;
    void BackBtnClick();
};

}  // namespace folimo
