#pragma once

#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/ui/Ref.h"

namespace folimo {

class CreatAccountLogic;
class LoopListView;
class LoopListViewItem;
class Text;
class UpdateLabelImputField;
struct PhoneCodeItemInfo;

// The phone field of the account forms: the phone input, the dial-code label and a
// pop-up picker over the dial-code table. Host forms place a copy of its layout.
class CommonPhoneInputField : public Component {
public:
    static constexpr std::string_view LayoutPath = "prefabs/UI/Common/CommonPhoneInputField";
    static constexpr std::string_view CellTemplate = "codeItem";

    CommonPhoneInputField() = default;
    // A copy shares the look, not the selection.
    CommonPhoneInputField(const CommonPhoneInputField& other)
        : Component(other),
          inputPhone(other.inputPhone),
          codeListView(other.codeListView),
          CodeUIObj(other.CodeUIObj),
          CodeInputField(other.CodeInputField) {}

    Ref<UpdateLabelImputField> inputPhone;
    Ref<LoopListView> codeListView;
    PhoneCodeItemInfo* currentPhoneInfo = nullptr;  // a row of the table, or null while it is empty
    Ref<Node> CodeUIObj;
    Ref<Text> CodeInputField;  // the dial code the form sends; the host form writes it first
    CreatAccountLogic* creatAccountLogic = nullptr;

    // Preselects the device country's row, writes phone and fills the picker.
    void Init(std::string_view phone);
    // The picker's cell for a row, or null past the table's ends.
    LoopListViewItem* OnGetItemByIndex(LoopListView& list, int index);
    void ClickItem(PhoneCodeItemInfo& row);
    void BtnEventOpenPhoneCodeUI();
    void CloseCodeUI();
    void BtneventClearPhoneText();
};

}  // namespace folimo
