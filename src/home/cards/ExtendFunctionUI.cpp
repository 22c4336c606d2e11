/*
 * Builds a strip item for each content of a card. FillPage splits the contents into the two stored
 * rows, then has CreatBookCardItem copy, attach and fill the items row by row through CardRows.
 */
#include "home/cards/ExtendFunctionUI.h"

#include "framework/ui/UILayoutConstants.h"
#include "home/cards/CardRows.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(ExtendFunctionUI);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<ExtendFunctionUI>("ExtendFunctionUI")
        .Inherits<PageBase>("PageBase")
        .Field("RowOne", &ExtendFunctionUI::RowOne)
        .Field("RowTwo", &ExtendFunctionUI::RowTwo);
    return true;
}();
}  // namespace

void ExtendFunctionUI::FillPage(const Contents& contents) {
    std::tie(_row1Data, _row2Data) = CardRows::Split(contents);
    // Only the first row supplies _firstItem: with an empty first row it is null, even if the
    // second row has items.
    _firstItem = CreatBookCardItem(_row1Data, RowOne.get());
    CreatBookCardItem(_row2Data, RowTwo.get());
}

Node* ExtendFunctionUI::CreatBookCardItem(const Contents& contents, RectTransform* row) {
    Node* first = nullptr;
    for (const CategoryPositionConten& content : contents) {
        Node* item = InstantiateItem(UILayoutConstants::CombinationItem);
        // A layout that cannot be instantiated skips that content only; the first item is then the
        // next one that is made.
        if (!item) continue;
        // Passing true keeps the placement from the item's layout, unlike the tiles of PageCard.
        CardRows::Attach(*item, row, true);
        CardRows::Fill(*item, content);
        if (!first) first = item;
    }
    return first;
}

Node* ExtendFunctionUI::InstantiateItem(std::string_view path) { return CardRows::Instantiate(path); }

}  // namespace folimo
