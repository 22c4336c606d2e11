/*
 * Takes the new password and hands it to ResetPasslogic, which checks and sends it. A tap on done
 * switches the button off; the SetPasswordOver event or a fixed delay switches it on again. The
 * page does not close itself on success: ResetPasslogic closes it by name when the server accepts
 * the password.
 */
#include "accounts/reset/SetpasswordNewUI.h"

#include "accounts/reset/ResetPasslogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/widgets/UpdateLabelImputField.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/Button.h"
#include "platform/ui/PersistentCall.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(SetpasswordNewUI);
FOLIMO_REGISTER_UI_ACTION(SetpasswordNewUI, BtnEventDone);
FOLIMO_REGISTER_UI_ACTION(SetpasswordNewUI, SetPassInputStar);
FOLIMO_REGISTER_UI_ACTION(SetpasswordNewUI, CloseUIDestroy);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<SetpasswordNewUI>("SetpasswordNewUI")
        .Field("passInputField", &SetpasswordNewUI::passInputField)
        .Field("doneBtn", &SetpasswordNewUI::doneBtn)
        .Field("yan", &SetpasswordNewUI::yan);
    return true;
}();

constexpr double kDoneLock = 2.0;
}  // namespace

void SetpasswordNewUI::BtnEventDone() {
    if (auto* logic = LogicMgr::Instance().GetLogicObjectByType<ResetPasslogic>(); logic && passInputField)
        logic->ResetPssword(passInputField->text());
    SetDone(false);
    UnlockDoneLater(Ct()).Forget();
}

Task<> SetpasswordNewUI::UnlockDoneLater(CancellationToken ct) {
    // The delay bounds the lock: if no answer arrives, done works again after 2 seconds.
    co_await Delay(kDoneLock, ct);
    SetDone(true);
}

void SetpasswordNewUI::SetPasswordOver(const EventParamsPtr&) { SetDone(true); }

void SetpasswordNewUI::SetDone(bool on) {
    if (doneBtn) doneBtn->SetInteractable(on);
}

void SetpasswordNewUI::SetPassInputStar() {
    showPass = !showPass;
    // showPass is already flipped here, so the first tap makes it true and turns child 0 off and
    // child 1 on. With fewer than two children the icons are left alone, and the text still
    // changes its look.
    if (yan && yan->childCount() >= 2) {
        yan->GetChild(0)->SetActive(!showPass);
        yan->GetChild(1)->SetActive(showPass);
    }
    if (!passInputField) return;
    passInputField->contentType = showPass ? InputField::ContentType::Standard : InputField::ContentType::Password;
    // contentType is set as a plain field, so the text already typed is refreshed by this call.
    passInputField->MyUpdateLabel();
}

void SetpasswordNewUI::RegisterEventMessage() {
    UIBase::RegisterEventMessage();
    BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::SetPasswordOver,
                                                         BrenvikEventHandle::Of<&SetpasswordNewUI::SetPasswordOver>(this));
}

void SetpasswordNewUI::UnRegisterEventMessage() {
    UIBase::UnRegisterEventMessage();
    // The handle is built anew, so it must name the same method and object as the one registered.
    BrenvikEventManager::Instance().UnRegisterEventMessage(
        BrenvikEventName::SetPasswordOver, BrenvikEventHandle::Of<&SetpasswordNewUI::SetPasswordOver>(this));
}

}  // namespace folimo
