/*
 * Fills the free-books page from the entry handed to InitUI: sprites for background and cover, the
 * title, then one tile per book under the content node. The title label doubles as the store of
 * the page name, so it has to be filled before the tiles, which carry that name, are built. A
 * payload without an entry stops the setup before any of this.
 */
#include "home/second/SecondPageForFree.h"

#include "home/second/BookTiles.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/entities/CategoryPositionConten.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(SecondPageForFree);
FOLIMO_REGISTER_UI_ACTION(SecondPageForFree, OnEndDrag);
FOLIMO_REGISTER_UI_ACTION(SecondPageForFree, CloseUIDestroy);

namespace {
[[maybe_unused]] const bool schema = [] {
    using P = SecondPageForFree;
    SchemaBuilder<P>("SecondPageForFree")
        .Inherits<SecondPageBase>("SecondPageBase")
        .Field("bg", &P::bg)
        .Field("cover", &P::cover)
        .Field("title", &P::title);
    return true;
}();
}  // namespace

void SecondPageForFree::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    const auto entry = Entry(data);
    if (!entry) return;
    _freeBookDatas = entry->pictureBookList;
    auto& catalogue = LoadBookDataMgr::Instance();
    if (entry->background) catalogue.GetBookSprite(*entry->background, bg.get());
    if (entry->coverImg) catalogue.GetBookSprite(*entry->coverImg, cover.get());
    // An entry without a name still opens the page: the title and EnterCollection get an empty
    // string.
    const std::string name = entry->name.value_or("");
    if (title) title->SetText(name);
    initItems();
    AmplitudeUtil::Instance()->EnterCollection(name);
}

std::string SecondPageForFree::PageName() const { return title ? title->text() : ""; }

void SecondPageForFree::initItems() {
    const std::string page = PageName();
    for (const auto& book : _freeBookDatas) BookTiles::Create(book, page, content ? content->node() : nullptr, kTileScale);
    // Runs after the loop, when the tiles of the page exist.
    ExhibitNow();
}

}  // namespace folimo
