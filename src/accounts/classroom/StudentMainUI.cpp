/*
 * Shows the child's name at once, then fills the page in a task that waits for StudentLoginLogic
 * to have its assignments. With at least one section it builds a row of cards, otherwise it swaps
 * the scroll view for the empty look. Both ways end by sending CloseRocket, so the event goes out
 * only when the page has something to show. The avatar leads to the settings through the lock
 * panel.
 */
#include "accounts/classroom/StudentMainUI.h"

#include <memory>
#include <string>

#include "accounts/classroom/StudentLoginLogic.h"
#include "accounts/input/RegexUtil.h"
#include "accounts/settings/ToggleTitle.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "home/main/MainUILogic.h"
#include "home/main/UnplacedItem.h"
#include "net/session/UserMgr.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(StudentMainUI);
FOLIMO_REGISTER_UI_ACTION(StudentMainUI, OpenStudentAccount);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<StudentMainUI>("StudentMainUI")
        .Field("StudentName", &StudentMainUI::StudentName)
        .Field("NoneObj", &StudentMainUI::NoneObj)
        .Field("assignmentRect", &StudentMainUI::assignmentRect)
        .Field("group", &StudentMainUI::group);
    return true;
}();

constexpr double kSettleSeconds = 0.2;
constexpr double kCardPauseSeconds = 0.01;

StudentLoginLogic* Classroom() { return LogicMgr::Instance().GetLogicObjectByType<StudentLoginLogic>(); }

void CloseRocket() { BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::CloseRocket); }
}  // namespace

void StudentMainUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    const UserMgr& user = UserMgr::Instance();
    // The fallback name stands in only for a missing student; a student whose name is unset gets
    // an empty label.
    const std::string name =
        user.IsStudentExist() ? std::string(RegexUtil::Trim(user.StudentAccount->name.value_or(""))) : kNoChildName;
    if (Text* label = StudentName.get()) label->SetText(RegexUtil::NewTextClipByLength(kNameClipUnits, name));
    CheckClassTime();
    FillMainUI().Forget();
}

void StudentMainUI::CheckClassTime() {
    if (StudentLoginLogic* classroom = Classroom()) classroom->CheckClassTime().Forget();
}

Task<> StudentMainUI::FillMainUI() {
    // The token is taken before the first wait and given to each wait in this task, tying them to
    // the page's cancellation.
    const CancellationToken ct = Ct();
    StudentLoginLogic* classroom = Classroom();
    // Without the classroom logic there is nothing to wait for, so the condition holds at once and
    // the page falls through to the empty look.
    const auto assignmentsIn = [classroom] { return !classroom || classroom->AssgmentIsGet; };
    co_await WaitUntil(assignmentsIn, ct);
    co_await Delay(kSettleSeconds, ct);
    if (classroom && classroom->AssignmentData && !classroom->AssignmentData->categoryPositionList.empty()) {
        // CreatAssignmentCard sends CloseRocket itself, hence the return before the one below.
        co_await CreatAssignmentCard(*classroom->AssignmentData);
        co_return;
    }
    if (NoneObj) NoneObj->SetActive(true);
    if (assignmentRect) assignmentRect->node()->SetActive(false);
    CloseRocket();
}

// The category comes by value because the loop keeps references into its list across waits; the
// copy lives in the task's frame until the last card is done.
Task<> StudentMainUI::CreatAssignmentCard(Category category) {
    const CancellationToken ct = Ct();
    auto* factory = LogicMgr::Instance().GetLogicObjectByType<MainUILogic>();
    double totalWidth = 0;
    for (const CategoryPosition& section : category.categoryPositionList) {
        Node* card = factory ? factory->CreatPage(&section.categoryPositionContentList, section.positionType) : nullptr;
        // A section that yields no card is left out and adds nothing to the row's width.
        if (!card) continue;
        UnplacedItem pending(card);
        UnplacedItem::Measure(*card, false);
        // The pause between measuring and reading gives the layout time to settle, as the width
        // read next goes into the centring sum.
        co_await Delay(kCardPauseSeconds, ct);
        totalWidth += card->rectTransform().rect().width;
        if (ScrollRect* scroll = assignmentRect.get())
            if (RectTransform* content = scroll->content.get()) {
                card->SetParent(content->node(), false);
                // Reported only once the card has a parent; a card that found no content to go
                // into stays pending when the guard leaves scope.
                pending.Placed();
            }
    }
    ScrollRect* scroll = assignmentRect.get();
    HorizontalLayoutGroup* row = group.get();
    if (scroll && row) {
        const double viewWidth = scroll->node()->rectTransform().rect().width;
        // Half the spare width becomes left padding: cards of 500 in a view of 801 leave 301, and
        // 150.5 is cut to 150. A row as wide as the view or wider keeps its padding and scrolls
        // from the start.
        if (totalWidth < viewWidth) {
            row->padding.left = static_cast<int>((viewWidth - totalWidth) * 0.5);
            row->SetDirty();
        }
    }
    CloseRocket();
}

void StudentMainUI::OpenStudentAccount() {
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->SetAmplitudeEvent("Click User's Avatar");
    // The callback captures nothing and opens the settings with no parent page, so it does not
    // depend on this page still being there when the panel lets the user through.
    CommonToastTool::OpenLockPanel([] {
        ClassExtent::openUI(nullptr, UILayoutConstants::StudentSettingsPanelUIPath,
                            UILayoutConstants::StudentSettingsPanelUIName,
                            std::make_shared<ToggleTitle>(static_cast<int>(SettingTogTypes::Account)));
    });
}

}  // namespace folimo
