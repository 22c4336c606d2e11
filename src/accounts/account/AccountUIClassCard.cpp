// The account tab's class card: the selected child's link to a teacher's class.
#include "accounts/account/AccountUI.h"

#include "accounts/profile/StudentLogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace folimo {

namespace {
constexpr double kClassButtonLock = 2;
// The two values of applyStatus the card treats specially; any other, and 0 when no child is
// selected, counts as not linked.
constexpr int kApproved = 2, kPending = 3;

bool English() { return LocaliZationMgr::CurrentLanguage() == LanguageTypeVorn::English; }

std::string PendingText(const std::string& teacher) {
    return English() ? "Pending approval to connect to\r\n " + teacher + "'s class" : "等待关联到\r\n " + teacher + " 的班级";
}

std::string ConnectedText(const std::string& teacher, const std::string& code) {
    return English() ? "Connected to " + teacher + "'s class\r\nClass code: " + code
                     : "已关联到 " + teacher + " 的班级\r\n班级码: " + code;
}

// Switches the whole node, so whatever hangs below the button goes with it.
void SetShown(const Ref<Button>& button, bool shown) {
    if (button) button->node()->SetActive(shown);
}

void SetShown(const Ref<Text>& text, bool shown) {
    if (text) text->node()->SetActive(shown);
}
}  // namespace

Task<> AccountUI::SetClassData(CancellationToken ct) {
    StudentLogic* students = LogicMgr::Instance().GetLogicObjectByType<StudentLogic>();
    if (!students) co_return;
    // The tab may be gone when this resumes, so no member may be used before the check below. The
    // token can still be read, because the coroutine holds its own copy.
    co_await students->GetStudentList(true);
    // The tab may have been hidden or destroyed while the list loaded.
    if (ct.IsCancellationRequested()) co_return;
    // Read after the reload, so that the status comes from the fresh list.
    const auto selected = students->GetSelStudent();
    const int status = selected ? selected->applyStatus : 0;
    // The status picks one look: 3 shows the cancel button and the explanation, 2 the connected
    // text, and anything else, such as 0, the connect button.
    SetShown(connectBtn, status != kApproved && status != kPending);
    SetShown(cancelBtn, status == kPending);
    SetShown(classExplain, status == kPending);
    SetShown(connectedText, status == kApproved);
    // Both texts are filled whatever the status; the lines above decide which is seen.
    if (selected && classExplain) classExplain->SetText(PendingText(selected->teacherName));
    if (selected && connectedText) connectedText->SetText(ConnectedText(selected->teacherName, selected->classCode));
    SetClassButtons(true);
}

void AccountUI::ShowClassByStudentState(const EventParamsPtr&) { SetClassData(Ct()).Forget(); }

void AccountUI::ConnectClassBtnClick() {
    // Both buttons are held before the panel opens, so a quick second tap does not open it twice.
    classLock_.Hold({connectBtn.get(), cancelBtn.get()}, kClassButtonLock);
    ClassExtent::openUI(this, UILayoutConstants::ConnectClassUIPath, UILayoutConstants::ConnectClassUIName);
}

void AccountUI::CancelClassApply() {
    // The request is not waited for. The card keeps its look until SetClassData runs again, for
    // example on a SeatApply event.
    if (auto* students = LogicMgr::Instance().GetLogicObjectByType<StudentLogic>()) students->CancelClass().Forget();
    classLock_.Hold({connectBtn.get(), cancelBtn.get()}, kClassButtonLock);
}

void AccountUI::SetClassButtons(bool interactable) {
    if (connectBtn) connectBtn->SetInteractable(interactable);
    if (cancelBtn) cancelBtn->SetInteractable(interactable);
}

}  // namespace folimo
