#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace folimo {

class LoopListView;
class LoopListViewItem;
struct PhoneCodeItemInfo;

// The dial-code pickers' shared cells: one per row of the table, none past its ends.
namespace PhoneCodePicker {
inline constexpr std::string_view CellTemplate = "codeItem";

LoopListViewItem* NewCell(LoopListView& list, std::vector<PhoneCodeItemInfo>& rows, int index, PhoneCodeItemInfo* selected,
                          std::function<void(PhoneCodeItemInfo&)> onClick);
// Marks the shown cells of that country. Only this picker's cells: another picker may have
// bound the same rows since, and its marks follow its own selection.
void MarkChosen(LoopListView& list, const PhoneCodeItemInfo& chosen);
}  // namespace PhoneCodePicker

}  // namespace folimo
