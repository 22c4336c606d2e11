/*
 * Builds and marks dial-code cells for any picker that passes in its list, rows and selection. It
 * keeps no state, so the caller owns the selection and must call MarkChosen after changing it.
 */
#include "accounts/input/PhoneCodePicker.h"

#include "accounts/input/PhoneCodeItemInfo.h"
#include "accounts/input/PhoneCodeItemUI.h"
#include "platform/runtime/Node.h"
#include "platform/ui/LoopListView.h"
#include "platform/ui/LoopListViewItem.h"

namespace folimo {

LoopListViewItem* PhoneCodePicker::NewCell(LoopListView& list, std::vector<PhoneCodeItemInfo>& rows, int index,
                                           PhoneCodeItemInfo* selected, std::function<void(PhoneCodeItemInfo&)> onClick) {
    // Checked before a cell is requested, so an index outside the rows takes nothing from the
    // list.
    if (index < 0 || index >= static_cast<int>(rows.size())) return nullptr;
    LoopListViewItem* item = list.NewListViewItem(CellTemplate);
    auto* cell = item ? item->node()->GetComponent<PhoneCodeItemUI>() : nullptr;
    if (!cell) return nullptr;
    cell->Init(rows[index], index, selected);
    // Replaces the handler at each binding, so a click reaches the caller that bound the cell
    // last.
    cell->OnClick = std::move(onClick);
    return item;
}

void PhoneCodePicker::MarkChosen(LoopListView& list, const PhoneCodeItemInfo& chosen) {
    // Cells not shown now are skipped; they get their mark from the selected row passed to
    // NewCell.
    for (LoopListViewItem* item : list.ShownItems())
        if (auto* cell = item->node()->GetComponent<PhoneCodeItemUI>(); cell && cell->CodeData)
            cell->SetSel(cell->CodeData->code == chosen.code);
}

}  // namespace folimo
