/*
 * Binds a collection entry to the tile, shows its name and cover, and fits the cover's height to
 * the picture. Binding runs InitView, which notes the layout size and then asks for the sprite. If
 * the sprite is not there yet, the icon event, heard while the tile is active, runs ShowImageUrl
 * again. A tap hands the bound entry to the page it opens.
 */
#include "reading/tiles/BookItemForCollection.h"

#include "framework/event/BrenvikEventName.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/entities/CategoryPositionConten.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(BookItemForCollection);
FOLIMO_REGISTER_UI_ACTION(BookItemForCollection, BookItemClick);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<BookItemForCollection>("BookItemForCollection")
        .Field("cover", &BookItemForCollection::cover)
        .Field("CoverRectTransform", &BookItemForCollection::CoverRectTransform)
        .Field("title", &BookItemForCollection::title);
    return true;
}();
}  // namespace

void BookItemForCollection::init(const std::shared_ptr<CategoryPositionConten>& data) {
    bookItemData = data;
    InitView();
}

void BookItemForCollection::RegisterEventMessage() {
    ClassExtent::addEvent(this, BrenvikEventName::IconOneDownloadSuccess, IconHandler());
}

void BookItemForCollection::UnRegisterEventMessage() {
    ClassExtent::removeEvent(this, BrenvikEventName::IconOneDownloadSuccess, IconHandler());
}

void BookItemForCollection::InitView() {
    // Must come before ShowImageUrl, which resizes this same rect.
    if (CoverRectTransform && !originSizeRead_) {
        _itemOriginSize = CoverRectTransform->rect().size();
        originSizeRead_ = true;
    }
    if (!bookItemData) return;
    if (title) title->SetText(bookItemData->name.value_or(""));
    ShowImageUrl();
}

void BookItemForCollection::ShowImageUrl() {
    if (!bookItemData || !cover) return;
    if (!LoadBookDataMgr::Instance().GetBookSprite(bookItemData->coverImg.value_or(""), cover.get())) return;
    if (!CoverRectTransform) return;
    const Vector2 picture = SpritePixelSize(cover->sprite().get());
    // Without a usable pixel size there is no aspect to fit, and a zero width would divide by zero
    // below.
    if (picture.x <= 0 || picture.y <= 0) return;
    // The width stays the layout's; the height follows the picture's aspect.
    CoverRectTransform->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, _itemOriginSize.x);
    // At a layout width of 222, a 400 by 300 picture gets a height of 222 * 300 / 400 = 166.5.
    CoverRectTransform->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                                   _itemOriginSize.x * picture.y / picture.x);
}

void BookItemForCollection::BookItemClick() {
    ClassExtent::openUI(this, UILayoutConstants::ProjectSecondPage, UILayoutConstants::ProjectSecondPageName,
                        MakeBox(bookItemData));
}

// Adding and removing both take their handle from here, so the two compare equal and the removal
// finds its subscription.
BrenvikEventHandle BookItemForCollection::IconHandler() {
    return BrenvikEventHandle::Of<&BookItemForCollection::OnIconDownloaded>(this);
}

// The payload is not examined: a finished icon of another tile also causes a retry, which ends
// before the resize if this cover is still missing.
void BookItemForCollection::OnIconDownloaded(const EventParamsPtr&) { ShowImageUrl(); }

}  // namespace folimo
