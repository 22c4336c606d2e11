#pragma once

#include <functional>

#include "platform/runtime/Component.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Text;
struct PhoneCodeItemInfo;

// One cell of the dial-code picker: "name(+code)", with a mark on the selected row.
class PhoneCodeItemUI : public Component {
public:
    PhoneCodeItemUI() = default;
    // A copy is an unbound cell of the same look.
    PhoneCodeItemUI(const PhoneCodeItemUI& other) : Component(other), CodeText(other.CodeText), SelImage(other.SelImage) {}

    Ref<Text> CodeText;
    PhoneCodeItemInfo* CodeData = nullptr;  // a row of the dial-code table, which outlives the cell
    Ref<Node> SelImage;
    int index = 0;
    PhoneCodeItemInfo* CodeItemInfo = nullptr;  // the form's selection when the cell was bound
    std::function<void(PhoneCodeItemInfo&)> OnClick;

    void Init(PhoneCodeItemInfo& info, int i, PhoneCodeItemInfo* selected);
    void SetSel(bool on);
    void BtnClickEvent();

protected:
    void OnDestroy() override { Unbind(); }

private:
    void Unbind();
};

}  // namespace folimo
