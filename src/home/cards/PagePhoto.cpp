/*
 * Builds one photo item for each content and shares the items out between two rows. CreatPthtoItem
 * creates and fills an item, while FillPage chooses its row and remembers the first one.
 */
#include "home/cards/PagePhoto.h"

#include "framework/ui/UILayoutConstants.h"
#include "home/cards/CardRows.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(PagePhoto);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<PagePhoto>("PagePhoto")
        .Inherits<PageBase>("PageBase")
        .Field("RowOne", &PagePhoto::RowOne)
        .Field("RowTwo", &PagePhoto::RowTwo);
    return true;
}();
}  // namespace

void PagePhoto::FillPage(const Contents& contents) {
    // Rounded up, so an odd item goes above: 5 contents give 3, sending 0 to 2 to RowOne and 3 and
    // 4 to RowTwo.
    const std::size_t upper = (contents.size() + 1) / 2;
    for (std::size_t i = 0; i < contents.size(); ++i) {
        Node* item = CreatPthtoItem(contents[i]);
        // Rows follow the index in contents, so a skipped item does not move the split.
        if (!item) continue;
        CardRows::Attach(*item, (i < upper ? RowOne : RowTwo).get(), true);
        if (i == 0) _firstItem = item;
    }
}

Node* PagePhoto::CreatPthtoItem(const CategoryPositionConten& content) {
    Node* item = CardRows::Instantiate(UILayoutConstants::PhotoBookcompilationsItem);
    if (item) CardRows::Fill(*item, content);
    return item;
}

}  // namespace folimo
