/*
 * Sorts card contents into two rows and turns layouts into placed, filled items. A card splits
 * first, then instantiates, attaches and fills per content; the helpers keep no state.
 */
#include "home/cards/CardRows.h"

#include <algorithm>

#include "framework/resources/ResourcesMgr.h"
#include "platform/runtime/Node.h"
#include "platform/ui/RectTransform.h"
#include "reading/tiles/BookItemBase.h"

namespace folimo::CardRows {

std::pair<Contents, Contents> Split(const Contents& contents) {
    std::pair<Contents, Contents> rows;
    for (const CategoryPositionConten& content : contents)
        (content.rowNum == 1 ? rows.first : rows.second).push_back(content);
    const auto bySort = [](const CategoryPositionConten& a, const CategoryPositionConten& b) {
        return a.rowNumSort < b.rowNumSort;
    };
    // Items with equal rowNumSort may end up in either order, as std::sort is not stable. Row 1
    // contents with sorts 5 and 2 come out as 2, 5.
    std::sort(rows.first.begin(), rows.first.end(), bySort);
    std::sort(rows.second.begin(), rows.second.end(), bySort);
    return rows;
}

Node* Instantiate(std::string_view path) {
    const Node* layout = ResourcesMgr::Instance().LoadPanelObject(path);
    return layout ? Node::Instantiate(*layout) : nullptr;
}

void Attach(Node& item, RectTransform* row, bool keepPlacement) {
    // With no row the item stays without a new parent, but its scale is still set.
    if (row) item.SetParent(row->node(), keepPlacement);
    item.rectTransform().SetLocalScale(Vector3::one());
}

// The tile gets its own shared copy of the content, so the caller's vector may change afterwards.
// An item without the component is left unfilled and yields null.
BookItemBase* Fill(Node& item, const CategoryPositionConten& content) {
    auto* tile = item.GetComponent<BookItemBase>();
    if (tile) tile->init(std::make_shared<CategoryPositionConten>(content));
    return tile;
}

}  // namespace folimo::CardRows
