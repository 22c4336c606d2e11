#include "accounts/input/CommonPhoneInputField.h"

#include "accounts/input/PhoneCodeItemInfo.h"
#include "accounts/input/PhoneCodePicker.h"
#include "accounts/login/CreatAccountLogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/widgets/UpdateLabelImputField.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/LoopListView.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/Text.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(CommonPhoneInputField);
FOLIMO_REGISTER_UI_ACTION(CommonPhoneInputField, BtnEventOpenPhoneCodeUI);
FOLIMO_REGISTER_UI_ACTION(CommonPhoneInputField, CloseCodeUI);
FOLIMO_REGISTER_UI_ACTION(CommonPhoneInputField, BtneventClearPhoneText);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<CommonPhoneInputField>("CommonPhoneInputField")
        .Field("inputPhone", &CommonPhoneInputField::inputPhone)
        .Field("codeListView", &CommonPhoneInputField::codeListView)
        .Field("CodeUIObj", &CommonPhoneInputField::CodeUIObj)
        .Field("CodeInputField", &CommonPhoneInputField::CodeInputField);
    return true;
}();
}  // namespace

void CommonPhoneInputField::Init(std::string_view phone) {
    creatAccountLogic = LogicMgr::Instance().GetLogicObjectByType<CreatAccountLogic>();
    if (!creatAccountLogic) return;
    currentPhoneInfo = creatAccountLogic->GetCodeInfoByCountryCode();
    if (inputPhone) inputPhone->SetText(phone);
    if (codeListView)
        codeListView->InitListView(static_cast<int>(creatAccountLogic->CodeList().size()),
                                   [this](LoopListView& list, int index) { return OnGetItemByIndex(list, index); });
}

LoopListViewItem* CommonPhoneInputField::OnGetItemByIndex(LoopListView& list, int index) {
    if (!creatAccountLogic) return nullptr;
    return PhoneCodePicker::NewCell(list, creatAccountLogic->CodeList(), index, currentPhoneInfo,
                                    [this](PhoneCodeItemInfo& row) { ClickItem(row); });
}

void CommonPhoneInputField::ClickItem(PhoneCodeItemInfo& row) {
    currentPhoneInfo = &row;
    if (CodeInputField) CodeInputField->SetText(row.dial_code);
    if (LoopListView* list = codeListView.get()) PhoneCodePicker::MarkChosen(*list, row);
}

void CommonPhoneInputField::BtnEventOpenPhoneCodeUI() {
    if (CodeUIObj) CodeUIObj->SetActive(true);
    if (codeListView && creatAccountLogic)
        codeListView->MovePanelToItemIndex(creatAccountLogic->GetCodeInfoIndex(currentPhoneInfo), 0);
}

void CommonPhoneInputField::CloseCodeUI() {
    if (CodeUIObj) CodeUIObj->SetActive(false);
}

void CommonPhoneInputField::BtneventClearPhoneText() {
    if (inputPhone) inputPhone->SetText("");
}

}  // namespace folimo
