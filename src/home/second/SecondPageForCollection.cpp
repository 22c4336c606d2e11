/*
 * Shows a collection's books either in a fixed part or, when there are more than `kFixedBooks`, in
 * a scrolling row. `InitUI` takes the entry from the open data, sets title and background, then
 * builds the tiles. The order matters because the page name given to tiles and impressions is read
 * back from the title. Without an entry the page stays as its layout made it.
 */
#include "home/second/SecondPageForCollection.h"

#include "home/second/BookTiles.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/entities/CategoryPositionConten.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "reading/tiles/BookItemBase.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(SecondPageForCollection);
FOLIMO_REGISTER_UI_ACTION(SecondPageForCollection, OnEndDrag);
FOLIMO_REGISTER_UI_ACTION(SecondPageForCollection, CloseUIDestroy);

namespace {
[[maybe_unused]] const bool schema = [] {
    using P = SecondPageForCollection;
    SchemaBuilder<P>("SecondPageForCollection")
        .Inherits<SecondPageBase>("SecondPageBase")
        .Field("fivePart", &P::fivePart)
        .Field("morePart", &P::morePart)
        .Field("bg", &P::bg)
        .Field("bgMask", &P::bgMask)
        .Field("title", &P::title);
    return true;
}();

// Matches the scheme anywhere in the text, not just at its start; whatever has none is loaded as a
// resource path.
bool IsWebAddress(const std::string& text) {
    return text.find("https://") != std::string::npos || text.find("http://") != std::string::npos;
}
}  // namespace

void SecondPageForCollection::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    const auto entry = Entry(data);
    if (!entry) return;
    _itemsData = entry->pictureBookList;
    const std::string name = entry->name.value_or("");
    // Has to come before `initItems`, which puts the title's text into the page name of each tile.
    // A subclass may override it to title the page differently.
    ShowTitle(name);
    SetBackGroundImg(entry->background);
    initItems();
    AmplitudeUtil::Instance()->EnterCollection(name);
}

void SecondPageForCollection::ShowTitle(const std::string& name) {
    if (title) title->SetText(name);
}

std::string SecondPageForCollection::PageName() const {
    return std::string(kPagePrefix) + (title ? title->text() : "");
}

void SecondPageForCollection::SetBackGroundImg(const std::optional<std::string>& background) {
    if (!background || background->empty()) return;
    if (IsWebAddress(*background)) {
        // A picture not loaded yet only starts its download; a later opening shows it.
        LoadBookDataMgr::Instance().GetBookSprite(*background, bg.get());
        LoadBookDataMgr::Instance().GetBookSprite(*background, bgMask.get());
        return;
    }
    auto sprite = Resources::LoadSprite(*background);
    // When the resource is missing, both images keep the picture they have.
    if (!sprite) return;
    if (bg) bg->SetSprite(sprite);
    if (bgMask) bgMask->SetSprite(sprite);
}

void SecondPageForCollection::initItems() {
    const std::string page = PageName();
    // Exactly `kFixedBooks` books still fit the fixed part; one more switches to the scrolling
    // row. Just one of the two parts is active.
    const bool scrolling = _itemsData.size() > kFixedBooks;
    if (fivePart) fivePart->SetActive(!scrolling);
    if (morePart) morePart->node()->SetActive(scrolling);
    if (!scrolling) {
        // Nothing scrolls here, so each tile reports its own impression as it is made, without a
        // test against the visible area. A tile that could not be created is passed over.
        for (const auto& book : _itemsData)
            if (auto* tile = BookTiles::Create(book, page, fivePart.get(), kTileScale)) tile->AddInfoToExition(page);
        return;
    }
    for (const auto& book : _itemsData) BookTiles::Create(book, page, content ? content->node() : nullptr, kTileScale);
    // Resets the row to position 0 before the impressions are taken, so they are tested against
    // the row as it is first seen.
    if (morePart) morePart->SetHorizontalNormalizedPosition(0);
    ExhibitNow();
}

}  // namespace folimo
