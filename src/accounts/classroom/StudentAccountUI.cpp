/*
 * Runs the child's account tab. InitStudentAccountUI has to come first, as it stores the settings
 * panel that both actions leave through BackBtnClick. Switching seats looks the stored class code
 * up again through StudentLoginLogic and closes the old screens only once the seat picker is open.
 * Logging out leaves the settings, lets the same logic clear the child's state and then sends an
 * event.
 */
#include "accounts/classroom/StudentAccountUI.h"

#include "accounts/classroom/StudentAccountItem.h"
#include "accounts/classroom/StudentLoginLogic.h"
#include "accounts/classroom/StudentSettingsUI.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/storage/LocalDataMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "net/session/UserMgr.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/PersistentCall.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(StudentAccountUI);
FOLIMO_REGISTER_UI_ACTION(StudentAccountUI, OnSwitchProfile);
FOLIMO_REGISTER_UI_ACTION(StudentAccountUI, OnLogOut);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<StudentAccountUI>("StudentAccountUI")
        .Field("StudentItem", &StudentAccountUI::StudentItem)
        .Field("SwitchButton", &StudentAccountUI::SwitchButton)
        .Field("LogoutButton", &StudentAccountUI::LogoutButton);
    return true;
}();

StudentLoginLogic* Classroom() { return LogicMgr::Instance().GetLogicObjectByType<StudentLoginLogic>(); }
}  // namespace

void StudentAccountUI::InitStudentAccountUI(StudentSettingsUI* settings) {
    _parentTransform = settings;
    const UserMgr& user = UserMgr::Instance();
    // IsStudentExist is tested before StudentAccount is read; without a child the item stays as it
    // was.
    if (StudentAccountItem* item = StudentItem.get(); item && user.IsStudentExist())
        item->InitItem(user.StudentAccount->name.value_or(""));
}

void StudentAccountUI::SetButtons(bool on) {
    if (Button* button = SwitchButton.get()) button->SetInteractable(on);
    if (Button* button = LogoutButton.get()) button->SetInteractable(on);
}

void StudentAccountUI::OnSwitchProfile() {
    StudentLoginLogic* classroom = Classroom();
    if (!classroom) return;
    // Off while the class is looked up, so that neither a second switch nor a log-out can start in
    // between.
    SetButtons(false);
    // Runs once the seat picker is open; the settings panel may have gone meanwhile.
    const LivenessToken life = Liveness();
    // Only the part that uses this tab depends on life. The two screens are closed by name without
    // it, so they go even when the settings panel is already gone.
    auto reopened = [this, life] {
        if (life.alive()) {
            SetButtons(true);
            if (StudentSettingsUI* settings = _parentTransform.get()) settings->BackBtnClick();
        }
        ClassExtent::closeUI(nullptr, UILayoutConstants::StudentAccountMainUIName, false);
        ClassExtent::closeUI(nullptr, UILayoutConstants::StudnetNoClassTipUIName, false);
    };
    // StudentLogin runs the callback only after a class was found, so a failed lookup leaves the
    // classroom home open.
    classroom->StudentLogin(LocalDataMgr::Instance().GetClassCode(), std::move(reopened)).Forget();
}

void StudentAccountUI::OnLogOut() {
    if (StudentSettingsUI* settings = _parentTransform.get()) settings->BackBtnClick();
    if (StudentLoginLogic* classroom = Classroom()) classroom->StudentAccountLogOut();
    // Sent last, when the logic has already cleared the child's login and class state, so
    // listeners see the state after the log-out.
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::PostLoginOver);
}

}  // namespace folimo
