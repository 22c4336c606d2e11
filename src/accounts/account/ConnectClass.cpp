/*
 * Takes a class code and looks the class up through StudentLogic. Findteacher rejects an empty
 * code, holds both buttons and sends the request; FindCall takes the answer and frees them. No
 * answer leaves the panel open for another try, while an answer opens the next panel and closes
 * this one.
 */
#include "accounts/account/ConnectClass.h"

#include <string>

#include "accounts/profile/StudentLogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "framework/ui/toast/ToastConstants.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Liveness.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PersistentCall.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(ConnectClass);
FOLIMO_REGISTER_UI_ACTION(ConnectClass, Findteacher);
FOLIMO_REGISTER_UI_ACTION(ConnectClass, CloseBtnClick);

namespace {
// The constant is there so that the lambda runs during static initialisation and builds the
// schema; its value is not read here.
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<ConnectClass>("ConnectClass")
        .Field("InputText", &ConnectClass::InputText)
        .Field("closeBtn", &ConnectClass::closeBtn)
        .Field("yesBtn", &ConnectClass::yesBtn);
    return true;
}();

constexpr std::string_view kEmptyCode = "VC_WRONG_CLASSCODE";
}  // namespace

void ConnectClass::Findteacher() {
    const std::string code = InputText ? InputText->text() : std::string();
    if (code.empty()) {
        CommonToastTool::ShowCommToastByKey(std::string(kEmptyCode));
        return;
    }
    auto* students = LogicMgr::Instance().GetLogicObjectByType<StudentLogic>();
    if (!students) return;
    // Held before the request goes out, so that a second tap cannot start another lookup; after
    // kRequestLock, 4 seconds, the buttons work again even without an answer.
    lock_.Hold({closeBtn.get(), yesBtn.get()}, kRequestLock);
    // The lambda captures this, so it is tied to the panel's life: an answer may come after the
    // panel has closed.
    students->FindClass(code, BindToLife(Liveness(), [this](std::optional<BaseServerResponse> found) { FindCall(found); },
                                         "class code answer"));
}

void ConnectClass::FindCall(const std::optional<BaseServerResponse>& found) {
    lock_.Release();
    if (!found) {
        CommonToastTool::ShowCommToastByKey(std::string(ToastConstants::Error));
        return;
    }
    // Opened before the close, since the call is given this panel.
    ClassExtent::openUI(this, UILayoutConstants::ConnectClassUIPath2, UILayoutConstants::ConnectClassUI2Name);
    CloseUIDestroy();
}

void ConnectClass::CloseBtnClick() { CloseUIDestroy(); }

void ConnectClass::OnClose() {
    lock_.Release();
    UIBase::OnClose();
}

}  // namespace folimo
