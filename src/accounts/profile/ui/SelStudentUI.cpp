/*
 * Fills the chooser with a button per profile and turns a tap into a change of the selected
 * profile. A tap comes back from the button to ChangeStudent, which moves the mark, locks further
 * taps and hands the profile to StudentLogic. The ChangeStudent event then lifts the lock and, if
 * no close button shows, goes on with the login and closes the chooser. The lock also runs out by
 * itself when no event comes. CreatStudentSuccess rebuilds the whole list.
 */
#include "accounts/profile/ui/SelStudentUI.h"

#include <memory>
#include <optional>

#include "accounts/profile/StudentLogic.h"
#include "accounts/profile/ui/AccountData.h"
#include "accounts/profile/ui/StudentBtnItem.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/FeatureEventParams.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "net/login/LoginAccountLogic.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(SelStudentUI);
FOLIMO_REGISTER_UI_ACTION(SelStudentUI, CloseDestroy);
FOLIMO_REGISTER_UI_ACTION(SelStudentUI, CreatRoleBtnClick);

namespace {
// Runs once while static objects are initialised; the bool exists to trigger the lambda and is not
// read.
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<SelStudentUI>("SelStudentUI")
        .Field("contentParent", &SelStudentUI::contentParent)
        .Field("studentRt", &SelStudentUI::studentRt)
        .Field("closeBtn", &SelStudentUI::closeBtn)
        .Field("CreatBtn", &SelStudentUI::CreatBtn);
    return true;
}();

constexpr double kLockSeconds = 1.5;

// May be null, so callers test the result before using it.
StudentLogic* Students() { return LogicMgr::Instance().GetLogicObjectByType<StudentLogic>(); }
}  // namespace

void SelStudentUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    if (studentRt && contentParent)
        studentRt->SetSizeDelta({contentParent->rect().width, studentRt->sizeDelta().y});
    // Missing data, or data of another type, leaves the chooser closable.
    const auto* open = dynamic_cast<const OpenStudentSelUIEventData*>(data.get());
    const bool canClose = open ? open->canClose : true;
    // Must come before BuildList, which reads the button's active state through CloseShown to
    // decide whether a profile starts out marked.
    if (closeBtn) closeBtn->node()->SetActive(canClose);
    BuildList(false, Liveness()).Forget();
}

bool SelStudentUI::CloseShown() const { return closeBtn && closeBtn->node()->activeSelf(); }

void SelStudentUI::RegisterEventMessage() {
    UIBase::RegisterEventMessage();
    auto& bus = BrenvikEventManager::Instance();
    bus.RegisterEventMessage(BrenvikEventName::ChangeStudent, BrenvikEventHandle::Of<&SelStudentUI::CanChangeStudent>(this));
    bus.RegisterEventMessage(BrenvikEventName::CreatStudentSuccess,
                             BrenvikEventHandle::Of<&SelStudentUI::UpdateStudentListUI>(this));
}

void SelStudentUI::UnRegisterEventMessage() {
    UIBase::UnRegisterEventMessage();
    auto& bus = BrenvikEventManager::Instance();
    // The handle is built anew here, so it has to name the same method and object as the
    // registration did.
    bus.UnRegisterEventMessage(BrenvikEventName::ChangeStudent,
                               BrenvikEventHandle::Of<&SelStudentUI::CanChangeStudent>(this));
    bus.UnRegisterEventMessage(BrenvikEventName::CreatStudentSuccess,
                               BrenvikEventHandle::Of<&SelStudentUI::UpdateStudentListUI>(this));
    lockWait_.Cancel();
}

Task<> SelStudentUI::BuildList(bool update, LivenessToken life) {
    StudentLogic* students = Students();
    std::optional<StudentLogic::StudentList> list;
    if (students) list = co_await students->GetStudentList(update);
    // The chooser may have closed while the list loaded.
    if (!life.alive()) co_return;
    // The old buttons go only after the wait, and nothing suspends from here to the end. Two
    // overlapping builds therefore cannot mix their buttons: the later one to resume replaces the
    // list.
    ClearButtons();
    const auto selected = students ? students->GetSelStudent() : nullptr;
    const std::size_t total = list ? list->size() : 0;
    const Node* layout = Resources::LoadLayout(UILayoutConstants::StudentItemUIPath);
    if (list && layout && studentRt) {
        for (const auto& student : *list) {
            Node* made = Node::Instantiate(*layout, studentRt->node());
            auto* item = made ? made->GetComponent<StudentBtnItem>() : nullptr;
            if (!item) continue;
            item->InitData(*student, this);
            // When a pick is required nothing starts out marked. ChangeStudent ignores a marked
            // button, so marking the current profile here would make it impossible to pick that
            // one.
            if (CloseShown() && selected && selected->id == student->id)
                item->SetSelected();
            else
                item->SetDefault();
            creatStus.emplace_back(item);
        }
        LayoutRebuilder::ForceRebuildLayoutImmediate(*studentRt.get());
    }
    // With 19 profiles one more can be created; with 20 the button goes dead.
    if (CreatBtn) CreatBtn->SetInteractable(total < static_cast<std::size_t>(MaxStudents));
}

void SelStudentUI::ClearButtons() {
    for (const auto& item : creatStus)
        if (item) Node::Destroy(item->node());
    creatStus.clear();
}

// Takes its own copy, because the button passes its StuData, which goes away with the button when
// the list is rebuilt.
void SelStudentUI::ChangeStudent(StudentInfo stuData) {
    if (!canClick) return;
    StudentBtnItem* tapped = nullptr;
    for (const auto& item : creatStus)
        if (item && item->StuData.id == stuData.id) tapped = item.get();
    // Leaves before the lock is taken, so a tap on the marked profile, or on one no longer listed,
    // changes nothing.
    if (!tapped || tapped->IsSelected()) return;
    for (const auto& item : creatStus)
        if (item) item->SetDefault();
    tapped->SetSelected();
    // Set before the request, so a second tap cannot send another one while this one is under way.
    canClick = false;
    if (StudentLogic* students = Students()) students->ChangeSelStudent(stuData);
    lockWait_.Cancel();
    // A cancelled source stays cancelled, so each lock needs a fresh one; the old wait is
    // cancelled first so that it cannot lift the new lock early.
    lockWait_ = CancellationTokenSource();
    UnlockLater(lockWait_.Token()).Forget();
}

// The fallback for a change that brings no ChangeStudent event: after 1.5 seconds taps count
// again.
Task<> SelStudentUI::UnlockLater(CancellationToken ct) {
    co_await Delay(kLockSeconds, ct);
    canClick = true;
    // Without a close button the mark means "chosen"; a choice the server did not take is no choice.
    if (!CloseShown())
        for (const auto& item : creatStus)
            if (item) item->SetDefault();
}

void SelStudentUI::CanChangeStudent(const EventParamsPtr&) {
    lockWait_.Cancel();
    canClick = true;
    // A closable chooser stays open after the change, ready for another tap.
    if (CloseShown()) return;
    if (auto* login = LogicMgr::Instance().GetLogicObjectByType<LoginAccountLogic>()) login->LoginFollowLogic(true).Forget();
    CloseUIDestroy();
}

// Rebuilding everything gives a new profile its button and also checks the limit of 20 again.
void SelStudentUI::UpdateStudentListUI(const EventParamsPtr&) { BuildList(true, Liveness()).Forget(); }

// Ignored during the lock, so the chooser is not closed by hand while a change is under way.
void SelStudentUI::CloseDestroy() {
    if (canClick) CloseUIDestroy();
}

// The chooser stays open under the form; CreatStudentSuccess refreshes it once the profile exists.
void SelStudentUI::CreatRoleBtnClick() {
    ClassExtent::openUI(this, UILayoutConstants::AccountDataUIPath, UILayoutConstants::AccountDataName,
                        std::make_shared<AccountData>(AccountData::EnterType::CreatRole));
}

}  // namespace folimo
