/*
 * Runs the phone input together with its dial-code picker. Init must come first: it fetches the
 * sign-up logic, whose table supplies the rows, and sets the selection that new cells are marked
 * by. The list then asks OnGetItemByIndex for cells, and a click on one comes back through
 * ClickItem, which moves the selection, the label and the marks together. The remaining methods
 * open and close the pop-up and clear the number.
 */
#include "accounts/input/CommonPhoneInputField.h"

#include "accounts/input/PhoneCodeItemInfo.h"
#include "accounts/input/PhoneCodeItemUI.h"
#include "accounts/login/CreatAccountLogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/widgets/UpdateLabelImputField.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/LoopListView.h"
#include "platform/ui/LoopListViewItem.h"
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
    // Without the logic nothing is filled in, and the methods that need the table test this
    // pointer again.
    if (!creatAccountLogic) return;
    // Set before the list is initialised, because each cell compares its row with currentPhoneInfo
    // when it is bound.
    currentPhoneInfo = creatAccountLogic->GetCodeInfoByCountryCode();
    if (inputPhone) inputPhone->SetText(phone);
    if (codeListView)
        codeListView->InitListView(static_cast<int>(creatAccountLogic->CodeList().size()),
                                   [this](LoopListView& list, int index) { return OnGetItemByIndex(list, index); });
}

LoopListViewItem* CommonPhoneInputField::OnGetItemByIndex(LoopListView& list, int index) {
    if (!creatAccountLogic) return nullptr;
    // Taken by reference because cells and currentPhoneInfo keep pointers to these rows; the table
    // must not move or drop rows while a picker uses it.
    auto& rows = creatAccountLogic->CodeList();
    // With three rows, indexes 0 to 2 give cells, while -1 and 3 give null.
    if (index < 0 || index >= static_cast<int>(rows.size())) return nullptr;
    LoopListViewItem* item = list.NewListViewItem(CellTemplate);
    auto* cell = item ? item->node()->GetComponent<PhoneCodeItemUI>() : nullptr;
    if (!cell) return nullptr;
    cell->Init(rows[index], index, currentPhoneInfo);
    cell->OnClick = [this](PhoneCodeItemInfo& row) { ClickItem(row); };
    return item;
}

void CommonPhoneInputField::ClickItem(PhoneCodeItemInfo& row) {
    // The new selection is stored even when the label or the list is absent, and cells bound later
    // take their mark from it. The pop-up is left as it is; CloseCodeUI hides it.
    currentPhoneInfo = &row;
    if (CodeInputField) CodeInputField->SetText(row.dial_code);
    // The marks of this picker's own cells: another form's picker may have bound the same
    // rows since, and its marks follow its own selection.
    if (!codeListView) return;
    // Rows are matched by country code, not dial code, because countries can share one: the United
    // States and Canada both use +1, and only the clicked one may be marked.
    for (LoopListViewItem* item : codeListView->ShownItems())
        if (auto* cell = item->node()->GetComponent<PhoneCodeItemUI>(); cell && cell->CodeData)
            cell->SetSel(cell->CodeData->code == row.code);
}

void CommonPhoneInputField::BtnEventOpenPhoneCodeUI() {
    if (CodeUIObj) CodeUIObj->SetActive(true);
    // Brings the selected row into view at each opening. If Init found no logic, the pop-up still
    // opens but is not scrolled.
    if (codeListView && creatAccountLogic)
        codeListView->MovePanelToItemIndex(creatAccountLogic->GetCodeInfoIndex(currentPhoneInfo), 0);
}

void CommonPhoneInputField::CloseCodeUI() {
    if (CodeUIObj) CodeUIObj->SetActive(false);
}

void CommonPhoneInputField::BtneventClearPhoneText() {
    // Only the number is emptied; the dial code and the selected row stay.
    if (inputPhone) inputPhone->SetText("");
}

}  // namespace folimo
