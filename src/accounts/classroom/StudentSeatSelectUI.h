/*
 * Declares the picker's layout references and the state its handlers share. The class data is the
 * source, the current seat list is the part being shown, and the selection is kept apart from both
 * as a seat value, so it survives a search or a reused card.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounts/classroom/ClassData.h"
#include "accounts/classroom/SeatInfo.h"
#include "framework/event/BaseEventParams.h"
#include "framework/ui/UIBase.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Button;
struct Font;
class InputField;
class LoopListView;
class LoopListViewItem;
class RectTransform;
class Sequence;
class StudentSeatItem;
class Text;

// The seat picker: the class's seats in rows, a name search, and the confirm hint of the
// seat tapped; the confirmed seat logs the child in.
class StudentSeatSelectUI : public UIBase {
public:
    Ref<Button> ButtonBack;
    Ref<Text> TextClassName;
    Ref<InputField> nameinput;
    Ref<RectTransform> ItemContent;
    Ref<Node> SeatObj;
    Ref<Node> NoneObj;
    Ref<Button> yesBtn;
    Ref<Button> cancelBtn;
    Ref<RectTransform> SelectedSeatHint;
    Ref<RectTransform> HitBtnLayer;
    Ref<Text> InputText;
    std::shared_ptr<Font> EnglishFontRegular;
    std::shared_ptr<Font> ChineseFont;
    Ref<Node> Layermask;
    std::optional<ClassData> _classData;
    // Cards met so far, each once; the list may hold hidden ones, so users check for active cards
    // where the seat matters.
    std::vector<Ref<StudentSeatItem>> StudentSeatItems;
    std::vector<SeatInfo> _curSeatInfoList;
    Ref<LoopListView> StudentListUI;
    // Seats per row, despite the name; values below 1 are treated as 1.
    int RowCount = 7;
    Ref<Node> ItemLayout;

    // Read by a card as it is filled, to restore its highlight.
    const std::optional<SeatInfo>& CurSelected() const { return _curSelected; }

    void InitUI(const ObjectPtr& data) override;
    void RegisterEventMessage() override;
    void UnRegisterEventMessage() override;
    void OnClose() override;
    void InitStudentList(std::vector<SeatInfo> seats);
    LoopListViewItem* OnListUpdate(LoopListView& list, int row);
    void SearchName(const std::string& text);
    void SetSeatSelected(const SeatInfo& seat);
    void ShowHint();
    void HideHint();
    void YesBtnClickEvent();
    void CancelBtnClickEvent();
    void SetSelectedToNone();
    void SelectedPost(const EventParamsPtr& params);
    void StudentAfterClassClose(const EventParamsPtr& params);
    void BackBtnClick();

private:
    Task<> ConfirmSeat();
    void SetButtons(bool interactable);
    void StopHint();

    // Empty until a seat is tapped, and again after a cancel or the after-class event.
    std::optional<SeatInfo> _curSelected;
    std::shared_ptr<Sequence> hintBounce_;
};

}  // namespace folimo
