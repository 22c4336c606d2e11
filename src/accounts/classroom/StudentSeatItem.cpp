/*
 * Draws one seat and reports taps to the picker, which owns the selection. A tap does not change
 * the card directly: the picker stores the seat and then calls ChangeSelState on its cards.
 */
#include "accounts/classroom/StudentSeatItem.h"

#include "accounts/classroom/StudentSeatSelectUI.h"
#include "net/session/UserMgr.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/PersistentCall.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(StudentSeatItem);
FOLIMO_REGISTER_UI_ACTION(StudentSeatItem, ClickSeat);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<StudentSeatItem>("StudentSeatItem")
        .Inherits<StudentAccountItem>("StudentAccountItem")
        .Field("SelectImage", &StudentSeatItem::SelectImage);
    return true;
}();

void Show(const Ref<Image>& image, bool on) {
    if (image) image->node()->SetActive(on);
}
}  // namespace

void StudentSeatItem::InitSeat(const SeatInfo& seat, StudentSeatSelectUI* picker) {
    seatInfo = seat;
    seatUI = picker;
    ShowName(seat.name.value_or(""), kSeatNameWidth);
    // A card can be given a different seat as the list scrolls, so its look is worked out afresh
    // from the picker's selection by id.
    ChangeSelState(picker && picker->CurSelected() && picker->CurSelected()->id == seat.id);
}

// The two images are opposites, so exactly one of those present is showing.
void StudentSeatItem::ChangeSelState(bool on) {
    selState = on;
    Show(SelectImage, on);
    Show(BgImage, !on);
}

void StudentSeatItem::ClickSeat() {
    if (seatUI) seatUI->SetSeatSelected(seatInfo);
}

void StudentSeatItem::SetConfirm() {
    ShowFirstHead();
    ShowUnselected();
}

void StudentSeatItem::CancelConfirm() {
    if (HeadImage) HeadImage->SetSprite(UserMgr::Instance().GetDefaultHeadSp());
    ShowUnselected();
}

// Changes the images alone; selState keeps its last value after a confirm or a cancel.
void StudentSeatItem::ShowUnselected() {
    Show(SelectImage, false);
    Show(BgImage, true);
}

}  // namespace folimo
