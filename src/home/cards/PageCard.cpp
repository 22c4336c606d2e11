/*
 * Builds a card of book tiles in two rows. FillPage splits the contents, and CreatBookCardItem
 * picks a layout for each through TileLayout, creates and fills the tile, then hangs it under its
 * row. Single-book tiles are also gathered in allBookSingle across both rows.
 */
#include "home/cards/PageCard.h"

#include "framework/resources/ResourcesMgr.h"
#include "framework/ui/UILayoutConstants.h"
#include "home/cards/CardRows.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/RectTransform.h"
#include "reading/tiles/BookItemBase.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(PageCard);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<PageCard>("PageCard")
        .Inherits<PageBase>("PageBase")
        .Field("RowOne", &PageCard::RowOne)
        .Field("RowTwo", &PageCard::RowTwo)
        .Field("allBookSingle", &PageCard::allBookSingle);
    return true;
}();

enum ContentType { kCollection = 2, kSingleBook = 3 };

// The tile layout of a content, or "" for a kind no tile shows.
std::string_view TileLayout(const CategoryPositionConten& content) {
    using C = UILayoutConstants;
    // A single book is sized by its first book's cover type. front() needs a non-empty list, which
    // CreatBookCardItem checks before calling.
    if (content.contentType == kSingleBook) {
        const auto& first = content.pictureBookList.front();
        // A null first book counts as cover type 0, which has no layout, so the content is
        // skipped.
        switch (first ? first->customCoverType : 0) {
            case 1: return C::LongBookItem;
            case 2: return C::ShortBookItem;
            default: return {};
        }
    }
    // A collection goes by its own styleType and never looks at the books' covers.
    if (content.contentType == kCollection) {
        switch (content.styleType) {
            case 1: return C::LongBookCollection;
            case 2: return C::ShortBookCollection;
            default: return {};
        }
    }
    return {};
}
}  // namespace

void PageCard::FillPage(const Contents& contents) {
    std::tie(_row1Data, _row2Data) = CardRows::Split(contents);
    const std::vector<Node*> first = CreatBookCardItem(_row1Data, RowOne.get());
    // Comes from the first row alone; when that row made no tile it is null, whatever the second
    // row holds.
    _firstItem = first.empty() ? nullptr : first.front();
    CreatBookCardItem(_row2Data, RowTwo.get());
}

std::vector<Node*> PageCard::CreatBookCardItem(const Contents& contents, RectTransform* row) {
    std::vector<Node*> made;
    for (const CategoryPositionConten& content : contents) {
        // This ends the row, while the checks below skip one content. If A and C have books and B
        // between them has none, only A gets a tile; if B merely has no layout, A and C both do.
        if (content.pictureBookList.empty()) break;
        const std::string_view layout = TileLayout(content);
        if (layout.empty()) continue;
        BookItemBase* tile = ResourcesMgr::Instance().CreateItem<BookItemBase>(layout);
        if (!tile) continue;
        tile->init(std::make_shared<CategoryPositionConten>(content));
        tile->SetPage(std::string(PageName));
        Node& item = *tile->node();
        // Row one is created before row two, so its single books come first in the list;
        // collections are left out.
        if (content.contentType == kSingleBook) allBookSingle.emplace_back(&item.rectTransform());
        CardRows::Attach(item, row, false);
        made.push_back(&item);
    }
    return made;
}

}  // namespace folimo
