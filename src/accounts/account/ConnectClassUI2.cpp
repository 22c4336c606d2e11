/*
 * Shows the class held by StudentLogic and sends the typed name as a request to join it. InitUI
 * fills the labels, SendBtnClick holds both buttons and starts the request, and SendCall frees
 * them and ends in a toast. The panel keeps no copy of the class but reads it from StudentLogic
 * when needed, so the class has to be there before the panel opens.
 */
#include "accounts/account/ConnectClassUI2.h"

#include "accounts/profile/StudentLogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "framework/ui/toast/ToastConstants.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Liveness.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/Text.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(ConnectClassUI2);
FOLIMO_REGISTER_UI_ACTION(ConnectClassUI2, SendBtnClick);
FOLIMO_REGISTER_UI_ACTION(ConnectClassUI2, CloseBtnClick);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<ConnectClassUI2>("ConnectClassUI2")
        .Field("input", &ConnectClassUI2::input)
        .Field("SendBtn", &ConnectClassUI2::SendBtn)
        .Field("closeBtn", &ConnectClassUI2::closeBtn)
        .Field("zh_text", &ConnectClassUI2::zh_text)
        .Field("en_text", &ConnectClassUI2::en_text)
        .Field("school", &ConnectClassUI2::school);
    return true;
}();

constexpr std::string_view kEmptyName = "NAME_ERROR_TOAST";

StudentLogic* Students() { return LogicMgr::Instance().GetLogicObjectByType<StudentLogic>(); }

// A missing logic object, class or name all give empty text, so callers have no null to handle.
std::string TeacherName() {
    const StudentLogic* students = Students();
    return students && students->StudentClass ? students->StudentClass->teacherName.value_or("") : std::string();
}

// An empty value hides the whole node, which is how InitUI switches off the label of the other
// language.
void Show(const Ref<Text>& text, const std::string& value) {
    if (!text) return;
    text->node()->SetActive(!value.empty());
    text->SetText(value);
}
}  // namespace

void ConnectClassUI2::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    const std::string teacher = TeacherName();
    const bool chinese = LocaliZationMgr::CurrentLanguage() == LanguageTypeVorn::ChineseSimplified;
    // One label gets text and the other is hidden. For a teacher named Lee, en_text reads "Lee’s
    // class" in every language but ChineseSimplified, where zh_text reads "Lee 的班级" instead.
    Show(en_text, chinese ? "" : teacher + "\u2019s class");
    Show(zh_text, chinese ? teacher + " 的班级" : "");
    const StudentLogic* students = Students();
    // A class without a school name hides the school label.
    Show(school, students && students->StudentClass ? students->StudentClass->schoolName.value_or("") : "");
}

void ConnectClassUI2::SendBtnClick() {
    const std::string name = input ? input->text() : std::string();
    // Checked before the hold, so after the toast the buttons still work and the name can be
    // typed.
    if (name.empty()) {
        CommonToastTool::ShowCommToastByKey(std::string(kEmptyName));
        return;
    }
    StudentLogic* students = Students();
    if (!students) return;
    lock_.Hold({closeBtn.get(), SendBtn.get()}, kRequestLock);
    const auto sent = BindToLife(Liveness(), [this](bool applied, std::string message) { SendCall(applied, message); },
                                 "seat request answer");
    // The task is not awaited: the outcome comes back only through sent, which is bound to the
    // panel's life because it captures this.
    students->ConnectToClass(name, sent).Forget();
}

// Success is said only on success; a refusal shows the server's reason and the panel stays.
void ConnectClassUI2::SendCall(bool applied, const std::string& message) {
    // Freed before the outcome is looked at, so after a refusal the parent can correct the name
    // and send again without waiting out the 4 seconds.
    lock_.Release();
    if (!applied) {
        // A failure without a reason gets the general network error, so the user is not shown an
        // empty toast.
        if (message.empty())
            CommonToastTool::ShowCommToastByKey(std::string(ToastConstants::NetworkError));
        else
            CommonToastTool::ShowCommonToast(message);
        return;
    }
    CommonToastTool::ShowCommonToast(LocaliZationMgr::Get(ToastConstants::SentTo).first + " " + TeacherName());
    CloseUIDestroy();
}

void ConnectClassUI2::CloseBtnClick() { CloseUIDestroy(); }

void ConnectClassUI2::OnClose() {
    // Closing while a request is out also ends the hold and its timer.
    lock_.Release();
    UIBase::OnClose();
}

}  // namespace folimo
