/*
 * Takes a class code from the input, passes it to StudentLoginLogic and keeps the send button held
 * while the request is out. A tap takes the hold and then sends; the hold ends on an unusable
 * input, on the StudentLoginOver event, at the time limit or when the page closes. The error text
 * goes off when the page opens or the code is edited, and on when an attempt fails.
 */
#include "accounts/classroom/StudentLoginUI.h"

#include "accounts/classroom/StudentLoginLogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/storage/LocalDataMgr.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PersistentCall.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(StudentLoginUI);
FOLIMO_REGISTER_UI_ACTION(StudentLoginUI, SendClickEvent);
FOLIMO_REGISTER_UI_ACTION(StudentLoginUI, BackButtonClick);
FOLIMO_REGISTER_UI_ACTION(StudentLoginUI, CodeChanged);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<StudentLoginUI>("StudentLoginUI")
        .Field("ButtonBack", &StudentLoginUI::ButtonBack)
        .Field("InputCode", &StudentLoginUI::InputCode)
        .Field("ErrorText", &StudentLoginUI::ErrorText)
        .Field("SendBtn", &StudentLoginUI::SendBtn);
    return true;
}();

// Registering and unregistering both build their handle here, so the two name the same method on
// the same page.
BrenvikEventHandle ResetHandle(StudentLoginUI* self) {
    return BrenvikEventHandle::Of<&StudentLoginUI::ResetBtnState>(self);
}

void ShowError(const Ref<Node>& error, bool on) {
    if (error) error->SetActive(on);
}
}  // namespace

void StudentLoginUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    ShowError(ErrorText, false);
    const std::string code = LocalDataMgr::Instance().GetClassCode();
    // Filled without notifying, so the page's own write does not count as an edit by the child.
    if (InputCode && !code.empty()) InputCode->SetTextWithoutNotify(code);
}

void StudentLoginUI::RegisterEventMessage() {
    UIBase::RegisterEventMessage();
    BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::StudentLoginOver, ResetHandle(this));
}

void StudentLoginUI::UnRegisterEventMessage() {
    UIBase::UnRegisterEventMessage();
    BrenvikEventManager::Instance().UnRegisterEventMessage(BrenvikEventName::StudentLoginOver, ResetHandle(this));
}

void StudentLoginUI::OnClose() {
    lock_.Release();
    UIBase::OnClose();
}

void StudentLoginUI::CodeChanged(const std::string&) { ShowError(ErrorText, false); }

void StudentLoginUI::SendClickEvent() {
    // Held until the lookup answers; a lookup that never does gives the button back in time.
    lock_.Hold({SendBtn.get()}, kRequestLock);
    // Has to follow the hold: with an empty code SendCode releases the lock at once, and a hold
    // taken after that would block the button with no request out.
    SendCode();
}

void StudentLoginUI::SendCode() {
    const std::string code = InputCode ? InputCode->text() : std::string();
    auto* classroom = LogicMgr::Instance().GetLogicObjectByType<StudentLoginLogic>();
    if (code.empty() || !classroom) {
        ShowError(ErrorText, true);
        lock_.Release();
        return;
    }
    // Saved by value: the page is gone by the time a found class runs it.
    classroom->StudentLogin(code, [code] { LocalDataMgr::Instance().SaveClassCode(code); }).Forget();
}

// The page takes this event as a failed attempt whatever its parameters hold, so the child can
// correct the code and send again.
void StudentLoginUI::ResetBtnState(const EventParamsPtr&) {
    lock_.Release();
    ShowError(ErrorText, true);
}

void StudentLoginUI::BackButtonClick() {
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::RoleSelectOpen);
    CloseUIDestroy();
}

}  // namespace folimo
