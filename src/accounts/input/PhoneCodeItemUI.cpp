/*
 * Binds a picker cell to a row of the dial-code table and reports clicks on it. Init links the two
 * in both directions, and Unbind breaks the link on rebinding or destruction.
 */
#include "accounts/input/PhoneCodeItemUI.h"

#include "accounts/input/PhoneCodeItemInfo.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/Text.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(PhoneCodeItemUI);
FOLIMO_REGISTER_UI_ACTION(PhoneCodeItemUI, BtnClickEvent);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<PhoneCodeItemUI>("PhoneCodeItemUI")
        .Field("CodeText", &PhoneCodeItemUI::CodeText)
        .Field("SelImage", &PhoneCodeItemUI::SelImage);
    return true;
}();
}  // namespace

void PhoneCodeItemUI::Init(PhoneCodeItemInfo& info, int i, PhoneCodeItemInfo* selected) {
    // Releases the previous row first; otherwise it would go on pointing at a cell that now shows
    // another one.
    Unbind();
    CodeData = &info;
    index = i;
    CodeItemInfo = selected;
    info.PhoneCodeItemUim = this;
    if (CodeText) CodeText->SetText(info.name + "(" + info.dial_code + ")");
    // With no selection the mark is switched off explicitly, which also clears one left from an
    // earlier binding.
    SetSel(selected && selected->code == info.code);
}

void PhoneCodeItemUI::SetSel(bool on) {
    if (SelImage) SelImage->SetActive(on);
}

void PhoneCodeItemUI::BtnClickEvent() {
    if (OnClick && CodeData) OnClick(*CodeData);
}

void PhoneCodeItemUI::Unbind() {
    // Another picker's cell may have bound the same row since, so the row's link is cleared only
    // if it still names this cell.
    if (CodeData && CodeData->PhoneCodeItemUim == this) CodeData->PhoneCodeItemUim = nullptr;
    CodeData = nullptr;
}

}  // namespace folimo
