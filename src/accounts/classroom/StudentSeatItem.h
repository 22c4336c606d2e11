#pragma once

#include "accounts/classroom/SeatInfo.h"
#include "accounts/classroom/StudentAccountItem.h"

namespace folimo {

class StudentSeatSelectUI;

// One seat card of the seat picker: the child's name, selected, confirmed or cancelled.
class StudentSeatItem : public StudentAccountItem {
public:
    static constexpr int kSeatNameWidth = 10;

    Ref<Image> SelectImage;
    SeatInfo seatInfo;
    bool selState = false;
    StudentSeatSelectUI* seatUI = nullptr;  // the picker whose list holds this card and outlives it

    void InitSeat(const SeatInfo& seat, StudentSeatSelectUI* picker);
    void ChangeSelState(bool on);
    void ClickSeat();
    void SetConfirm();
    void CancelConfirm();

private:
    void ShowUnselected();
};

}  // namespace folimo
