/*
 * Builds a single-book tile and fits it into a page: the tile gets its book and page name first,
 * then its place under the parent.
 */
#include "home/second/BookTiles.h"

#include "framework/log/PicBookDebug.h"
#include "framework/resources/ResourcesMgr.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/runtime/Node.h"
#include "platform/ui/RectTransform.h"
#include "reading/tiles/BookItemBase.h"

namespace folimo {

BookItemBase* BookTiles::Create(const std::shared_ptr<PictureBooks>& book, const std::string& page, Node* parent,
                                double scale) {
    auto* tile = ResourcesMgr::Instance().CreateItem<BookItemBase>(UILayoutConstants::BookItem);
    if (!tile) {
        PicBookDebug::LogError("no book tile for the page ", page);
        return nullptr;
    }
    tile->Init(book);
    tile->SetPage(page);
    Node* node = tile->node();
    node->SetParent(parent, false);
    // Set after the parent, because both values are local and so count from the node the tile now
    // hangs under.
    node->rectTransform().SetLocalScale({scale, scale, scale});
    node->rectTransform().SetLocalPosition({0, 0, 0});
    return tile;
}

}  // namespace folimo
