/*
 * Lets the user delete the account after typing a confirmation word. Each text event goes through
 * EndEditor, which sets whether the button can be pressed; a press sends the request through
 * LoginAccountLogic, and the answer arrives in DeleteCall. Failure leaves the page open for
 * another try, while success clears the local traces, opens the notice, announces the deletion and
 * closes the page.
 */
#include "accounts/delete/DeleteUI.h"

#include "accounts/profile/StudentLogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/storage/LocalDataMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "net/login/LoginAccountLogic.h"
#include "net/session/UserMgr.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Liveness.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PersistentCall.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(DeleteUI);
FOLIMO_REGISTER_UI_ACTION(DeleteUI, DeleteBtnClick);
FOLIMO_REGISTER_UI_ACTION(DeleteUI, CloseUIDestroy);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<DeleteUI>("DeleteUI")
        .Field("deleteInput", &DeleteUI::deleteInput)
        .Field("DelBtn", &DeleteUI::DelBtn);
    return true;
}();

constexpr std::string_view kConfirmation = "DELETE";
constexpr int kDeleted = 200;

// Nothing of the deleted account may offer itself again: not its record for a log-in
// again, not its seen-notice entry, not its child profiles.
void ForgetDeletedAccount() {
    LocalDataMgr& store = LocalDataMgr::Instance();
    store.DeleteHistoryUserInfo();
    // This entry is found by the current user name, so the clean-up must run while UserMgr still
    // holds the deleted account's name.
    store.LiuziDataRemove(UserMgr::Instance().GetUserName());
    if (auto* students = LogicMgr::Instance().GetLogicObjectByType<StudentLogic>()) students->ForgetStudentList();
}
}  // namespace

void DeleteUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    if (deleteInput) {
        // One check serves both events, so the button follows the text while it is being edited as
        // well as when editing ends.
        const auto check = [this](const std::string& text) { EndEditor(text); };
        deleteInput->onEndEdit.AddListener(check);
        deleteInput->onValueChanged.AddListener(check);
    }
    SetDeleteButton(false);
}

// The comparison is exact: "delete" and "DELETE " with a trailing space both leave the button off.
void DeleteUI::EndEditor(const std::string& text) { SetDeleteButton(text == kConfirmation); }

void DeleteUI::SetDeleteButton(bool on) {
    if (DelBtn) DelBtn->SetInteractable(on);
}

void DeleteUI::DeleteBtnClick() {
    auto* login = LogicMgr::Instance().GetLogicObjectByType<LoginAccountLogic>();
    // Returning before the button is switched off leaves it usable when there is no login logic to
    // ask.
    if (!login) return;
    SetDeleteButton(false);
    // The answer can come after this page is destroyed, and the lambda holds a bare this, so the
    // callback is bound to the page's Liveness.
    login->DeleteAccount(BindToLife(Liveness(), [this](int code) { DeleteCall(code); }, "account deletion answer"))
        .Forget();
}

void DeleteUI::DeleteCall(int code) {
    // Any code but 200 returns before the clean-up, so a failed deletion loses no local data.
    if (code != kDeleted) {
        SetDeleteButton(true);
        return;
    }
    ForgetDeletedAccount();
    ClassExtent::openUI(this, UILayoutConstants::DeleteOverUIPath, UILayoutConstants::DeleteOverUIPathName);
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::DeleteEvent);
    // Closing comes last, since the steps above still use this page.
    CloseUIDestroy();
}

}  // namespace folimo
