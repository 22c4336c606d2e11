/*
 * Lists the seats of the class held by StudentLoginLogic, lets the child filter them by name, and
 * logs in with the seat confirmed. The full list stays in _classData while _curSeatInfoList holds
 * what is shown, so a search never loses seats. A tapped card calls SetSeatSelected, which stores
 * the seat, restyles the cards and slides the hint in; Yes awaits the login, and Cancel clears the
 * choice. The slides and their callbacks use this page, so they are stopped before it closes.
 */
#include "accounts/classroom/StudentSeatSelectUI.h"

#include <algorithm>
#include <utility>

#include "accounts/classroom/StudentLoginLogic.h"
#include "accounts/classroom/StudentSeatItem.h"
#include "accounts/input/RegexUtil.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/storage/CommonConstance.h"
#include "framework/tools/AppUtils.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/anim/Tweens.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LoopListView.h"
#include "platform/ui/LoopListViewItem.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(StudentSeatSelectUI);
FOLIMO_REGISTER_UI_ACTION(StudentSeatSelectUI, SearchName);
FOLIMO_REGISTER_UI_ACTION(StudentSeatSelectUI, YesBtnClickEvent);
FOLIMO_REGISTER_UI_ACTION(StudentSeatSelectUI, CancelBtnClickEvent);
FOLIMO_REGISTER_UI_ACTION(StudentSeatSelectUI, BackBtnClick);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<StudentSeatSelectUI>("StudentSeatSelectUI")
        .Field("ButtonBack", &StudentSeatSelectUI::ButtonBack)
        .Field("TextClassName", &StudentSeatSelectUI::TextClassName)
        .Field("nameinput", &StudentSeatSelectUI::nameinput)
        .Field("ItemContent", &StudentSeatSelectUI::ItemContent)
        .Field("SeatObj", &StudentSeatSelectUI::SeatObj)
        .Field("NoneObj", &StudentSeatSelectUI::NoneObj)
        .Field("yesBtn", &StudentSeatSelectUI::yesBtn)
        .Field("cancelBtn", &StudentSeatSelectUI::cancelBtn)
        .Field("SelectedSeatHint", &StudentSeatSelectUI::SelectedSeatHint)
        .Field("HitBtnLayer", &StudentSeatSelectUI::HitBtnLayer)
        .Field("InputText", &StudentSeatSelectUI::InputText)
        .Field("EnglishFontRegular", &StudentSeatSelectUI::EnglishFontRegular)
        .Field("ChineseFont", &StudentSeatSelectUI::ChineseFont)
        .Field("Layermask", &StudentSeatSelectUI::Layermask)
        .Field("StudentListUI", &StudentSeatSelectUI::StudentListUI)
        .Field("RowCount", &StudentSeatSelectUI::RowCount)
        .Field("ItemLayout", &StudentSeatSelectUI::ItemLayout);
    return true;
}();

// The hint and its buttons start below their resting height of 0, and the hint slides back down to
// its start when hidden.
constexpr double kHintStartY = -500;
constexpr double kButtonsStartY = -200;
constexpr double kHintSlide = 0.1;

StudentLoginLogic* Classroom() { return LogicMgr::Instance().GetLogicObjectByType<StudentLoginLogic>(); }

void SetActive(const Ref<Node>& node, bool on) {
    if (node) node->SetActive(on);
}
void SetActive(const Ref<RectTransform>& rect, bool on) {
    if (rect) rect->node()->SetActive(on);
}

BrenvikEventHandle SelectedPostHandle(StudentSeatSelectUI* self) {
    return BrenvikEventHandle::Of<&StudentSeatSelectUI::SelectedPost>(self);
}
BrenvikEventHandle AfterClassHandle(StudentSeatSelectUI* self) {
    return BrenvikEventHandle::Of<&StudentSeatSelectUI::StudentAfterClassClose>(self);
}
}  // namespace

void StudentSeatSelectUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    SetActive(Layermask, false);
    StudentLoginLogic* classroom = Classroom();
    // A copy, so the page keeps its own seats to search in; without the logic it is empty and the
    // page shows NoneObj.
    _classData = classroom ? classroom->ClassseatData : std::nullopt;
    if (TextClassName) {
        TextClassName->node()->SetActive(_classData.has_value());
        if (_classData) {
            const std::string teacher = _classData->teacherName.value_or("");
            auto [text, font] = LocaliZationMgr::GetParamText(CommonConstance::WELCOME_TO_CLASS_KEY, {teacher});
            TextClassName->SetText(text);
            if (font) TextClassName->SetFont(std::move(font));
        }
    }
    const bool seats = _classData && !_classData->seatInfoList.empty();
    SetActive(SeatObj, seats);
    SetActive(NoneObj, !seats);
    if (seats) {
        StudentSeatItems.clear();
        InitStudentList(_classData->seatInfoList);
    }
}

void StudentSeatSelectUI::RegisterEventMessage() {
    UIBase::RegisterEventMessage();
    auto& bus = BrenvikEventManager::Instance();
    bus.RegisterEventMessage(BrenvikEventName::StudentSeatSelected, SelectedPostHandle(this));
    bus.RegisterEventMessage(BrenvikEventName::StudentAfterClassClose, AfterClassHandle(this));
}

void StudentSeatSelectUI::UnRegisterEventMessage() {
    UIBase::UnRegisterEventMessage();
    auto& bus = BrenvikEventManager::Instance();
    bus.UnRegisterEventMessage(BrenvikEventName::StudentSeatSelected, SelectedPostHandle(this));
    bus.UnRegisterEventMessage(BrenvikEventName::StudentAfterClassClose, AfterClassHandle(this));
}

void StudentSeatSelectUI::OnClose() {
    // Comes before the base close, because the slide callbacks hold a bare pointer to this page.
    StopHint();
    UIBase::OnClose();
}

void StudentSeatSelectUI::InitStudentList(std::vector<SeatInfo> seats) {
    _curSeatInfoList = std::move(seats);
    if (!StudentListUI) return;
    const int rowCount = std::max(RowCount, 1);
    // Rounds up so that a part-filled row still counts: 15 seats at 7 a row give (15 + 6) / 7 = 3
    // rows, 14 give 2 and none give 0. The clamp above keeps a RowCount of 0 from dividing by
    // zero.
    const int rows = (static_cast<int>(_curSeatInfoList.size()) + rowCount - 1) / rowCount;
    // The old rows are dropped first, as a search calls this again on a list that is already
    // filled.
    StudentListUI->SetListItemCount(0);
    StudentListUI->InitListView(rows, [this](LoopListView& list, int row) { return OnListUpdate(list, row); });
}

LoopListViewItem* StudentSeatSelectUI::OnListUpdate(LoopListView& list, int row) {
    const int rowCount = std::max(RowCount, 1);
    // The clamp must match the one in InitStudentList, or rows and seats would no longer line up.
    // A row whose first seat is past the end gets no item.
    if (row < 0 || !ItemLayout || row * rowCount >= static_cast<int>(_curSeatInfoList.size())) return nullptr;
    LoopListViewItem* item = list.NewListViewItem(ItemLayout->name());
    if (!item) return nullptr;
    // Inactive cards are asked for too, since a reused row may have had its tail hidden by an
    // earlier use.
    const std::vector<StudentSeatItem*> cards = item->node()->GetComponentsInChildren<StudentSeatItem>(true);
    for (int i = 0; i < rowCount && i < static_cast<int>(cards.size()); ++i) {
        StudentSeatItem* card = cards[static_cast<std::size_t>(i)];
        const std::size_t index = static_cast<std::size_t>(row * rowCount + i);
        // Hides the unused tail of the last row: with 15 seats at 7 a row, row 2 shows index 14
        // and hides 15 to 20.
        if (index >= _curSeatInfoList.size()) {
            card->node()->SetActive(false);
            continue;
        }
        card->node()->SetActive(true);
        card->InitSeat(_curSeatInfoList[index], this);
        // Reused rows bring back cards already known, so each is added once and the list stays
        // free of duplicates.
        if (std::ranges::find(StudentSeatItems, Ref<StudentSeatItem>(card)) == StudentSeatItems.end())
            StudentSeatItems.emplace_back(card);
    }
    return item;
}

// Reads the input itself and ignores the argument. Each search starts from the full class list, so
// deleting letters brings seats back.
void StudentSeatSelectUI::SearchName(const std::string&) {
    if (!_classData) return;
    const std::string text = nameinput ? nameinput->text() : std::string();
    if (text.empty()) {
        InitStudentList(_classData->seatInfoList);
        return;
    }
    if (InputText) {
        const auto& font = AppUtils::CheckStringContainChinese(text) ? ChineseFont : EnglishFontRegular;
        if (font) InputText->SetFont(font);
    }
    // Query and names are folded the same way before the substring test. A query that folds to
    // nothing matches every seat, because an empty string is found at position 0.
    const std::string query = RegexUtil::FoldForSearch(text);
    std::vector<SeatInfo> found;
    for (const SeatInfo& seat : _classData->seatInfoList)
        if (RegexUtil::FoldForSearch(seat.name.value_or("")).find(query) != std::string::npos) found.push_back(seat);
    InitStudentList(std::move(found));
}

void StudentSeatSelectUI::SetSeatSelected(const SeatInfo& seat) {
    SetActive(Layermask, true);
    _curSelected = seat;
    // Hidden cards still carry the seat they last showed, so an id match counts only on a card
    // that is active.
    for (const Ref<StudentSeatItem>& card : StudentSeatItems)
        if (card) card->ChangeSelState(card->node()->activeInHierarchy() && card->seatInfo.id == seat.id);
    ShowHint();
}

// Slides the hint up from -500 in 0.1 seconds, then bounces the buttons from -200 to 10, to -5 and
// to 0 over another 0.5. Earlier slides are stopped first, as they would move the same two
// rectangles.
void StudentSeatSelectUI::ShowHint() {
    if (!SelectedSeatHint || !HitBtnLayer) return;
    StopHint();
    SelectedSeatHint->SetLocalPosition({0, kHintStartY, 0});
    HitBtnLayer->SetLocalPosition({0, kButtonsStartY, 0});
    SetActive(SelectedSeatHint, true);
    SetActive(HitBtnLayer, true);
    tween::LocalMoveY(*SelectedSeatHint.get(), 0, kHintSlide)->OnComplete([this] {
        if (!SelectedSeatHint || !HitBtnLayer) return;
        Vector3 at = SelectedSeatHint->localPosition();
        at.y = 0;
        SelectedSeatHint->SetLocalPosition(at);
        RectTransform& buttons = *HitBtnLayer.get();
        const auto bounce = [&buttons](double y, double seconds) {
            TweenPtr step = tween::LocalMoveY(buttons, y, seconds);
            step->SetEase(Ease::InOutCubic);
            return step;
        };
        // Kept in a member because it starts only after the first slide ends, and StopHint needs a
        // way to reach it.
        hintBounce_ = tween::NewSequence();
        hintBounce_->Append(bounce(10, 0.2)).Append(bounce(-5, 0.1)).Append(bounce(0, 0.2)).AppendCallback([this] {
            if (HitBtnLayer) HitBtnLayer->SetLocalPosition({0, 0, 0});
        });
    });
}

void StudentSeatSelectUI::HideHint() {
    if (!SelectedSeatHint) return;
    StopHint();
    // The hint, buttons and mask stay active until the slide is over; switching them off earlier
    // would cut the movement short.
    tween::LocalMoveY(*SelectedSeatHint.get(), kHintStartY, kHintSlide)->SetEase(Ease::InOutCubic).OnComplete([this] {
        if (HitBtnLayer) {
            HitBtnLayer->SetLocalPosition({0, kButtonsStartY, 0});
            SetActive(HitBtnLayer, false);
        }
        SetActive(SelectedSeatHint, false);
        SetActive(Layermask, false);
    });
}

// A new slide replaces the one under way, and a closed picker's slides end with it.
void StudentSeatSelectUI::StopHint() {
    if (SelectedSeatHint) tween::Kill(SelectedSeatHint.get());
    if (HitBtnLayer) tween::Kill(HitBtnLayer.get());
    if (hintBounce_) hintBounce_->Kill();
    hintBounce_.reset();
}

void StudentSeatSelectUI::YesBtnClickEvent() { ConfirmSeat().Forget(); }

Task<> StudentSeatSelectUI::ConfirmSeat() {
    // Both buttons are shut before the login starts, so a second tap cannot send another one or
    // cancel while it runs.
    SetButtons(false);
    if (!_curSelected) co_return;
    for (const Ref<StudentSeatItem>& card : StudentSeatItems)
        if (card && card->node()->activeInHierarchy() && card->seatInfo.id == _curSelected->id) card->SetConfirm();
    StudentLoginLogic* classroom = Classroom();
    if (!classroom) co_return;
    // Taken before the wait, because afterwards even asking the page for it would touch an object
    // that may be gone.
    const LivenessToken life = Liveness();
    co_await classroom->SeatSelect(*_curSelected);
    // The login may have closed the picker meanwhile.
    if (!life.alive()) co_return;
    HideHint();
    SetButtons(true);
}

void StudentSeatSelectUI::SetButtons(bool interactable) {
    if (yesBtn) yesBtn->SetInteractable(interactable);
    if (cancelBtn) cancelBtn->SetInteractable(interactable);
}

void StudentSeatSelectUI::CancelBtnClickEvent() { SetSelectedToNone(); }

void StudentSeatSelectUI::SetSelectedToNone() {
    _curSelected.reset();
    for (const Ref<StudentSeatItem>& card : StudentSeatItems)
        if (card) card->ChangeSelState(false);
    HideHint();
}

// Gives the buttons back on the event, which may come before ConfirmSeat resumes; enabling them
// twice does no harm.
void StudentSeatSelectUI::SelectedPost(const EventParamsPtr&) { SetButtons(true); }

// Undoes what ConfirmSeat showed: SetConfirm changed the head picture, so CancelConfirm is used
// here in place of the plain deselect of SetSelectedToNone.
void StudentSeatSelectUI::StudentAfterClassClose(const EventParamsPtr&) {
    _curSelected.reset();
    for (const Ref<StudentSeatItem>& card : StudentSeatItems)
        if (card) card->CancelConfirm();
    HideHint();
}

void StudentSeatSelectUI::BackBtnClick() {
    // Opened before the close, since this page is handed over as the one it is opened from.
    ClassExtent::openUI(this, UILayoutConstants::StudentLoginUIPath, UILayoutConstants::StudentLoginUIName);
    CloseUIDestroy();
}

}  // namespace folimo
