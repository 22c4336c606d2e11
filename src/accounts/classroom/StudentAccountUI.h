#pragma once

#include "framework/ui/UIBase.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Button;
class StudentAccountItem;
class StudentSettingsUI;

// The account tab of the classroom settings: the child, switching seat in the same class
// and leaving the class.
class StudentAccountUI : public UIBase {
public:
    Ref<StudentAccountItem> StudentItem;
    Ref<StudentSettingsUI> _parentTransform;
    Ref<Button> SwitchButton;
    Ref<Button> LogoutButton;

    void InitStudentAccountUI(StudentSettingsUI* settings);
    // Back to the seat picker of the stored class code; the buttons stay off when it fails.
    void OnSwitchProfile();
    void OnLogOut();

private:
    void SetButtons(bool on);
};

}  // namespace folimo
