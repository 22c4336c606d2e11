/*
 * Fills the free-books block from a home reply: Init drops null books, picks three for the tiles
 * and asks for the title picture. It keeps the reply in data, which GetSprite compares with
 * finished downloads and FreeNowBtnClick passes on. The download listener is registered by the
 * first Init that gets enough books and removed in OnDestroy.
 */
#include "home/free/FreeUI.h"

#include <array>
#include <string>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/DownloadEventParams.h"
#include "net/cache/BookIcon.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "platform/random/Random.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Image.h"
#include "reading/tiles/BookItemForSingle.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(FreeUI);
FOLIMO_REGISTER_UI_ACTION(FreeUI, FreeNowBtnClick);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<FreeUI>("FreeUI")
        .Field("FreeBookTitleBG", &FreeUI::FreeBookTitleBG)
        .Field("book1", &FreeUI::book1)
        .Field("book2", &FreeUI::book2)
        .Field("book3", &FreeUI::book3);
    return true;
}();

// Three different places of a list longer than three, each drawn until it differs from those before.
std::array<int, 3> ThreeDistinct(int count) {
    std::array<int, 3> at{};
    // Needs a count of at least 3, or the inner loop could never find a free place. With count 5,
    // the draws 3, 3, 0, 4 give {3, 0, 4}: the second 3 is taken and drawn again.
    for (int i = 0; i < 3; ++i) {
        bool taken = true;
        while (taken) {
            at[i] = Random::Range(0, count);
            taken = false;
            for (int j = 0; j < i; ++j) taken = taken || at[j] == at[i];
        }
    }
    return at;
}

// Registering and unregistering both build their handle here, so they name the same method and
// object.
BrenvikEventHandle TitleHandler(FreeUI* ui) { return BrenvikEventHandle::Of<&FreeUI::GetSprite>(ui); }
}  // namespace

void FreeUI::Init(const HomeFreeResult& freedata) {
    std::vector<std::shared_ptr<PictureBooks>> books;
    for (const auto& book : freedata.pictureBookList)
        if (book) books.push_back(book);
    // Null entries are already gone, so three entries with one null stop here. data and shortBooks
    // then keep what an earlier call stored.
    if (books.size() < 3) return;

    shortBooks.clear();
    for (const auto& book : books)
        if (book->customCoverType == ShortCoverType) shortBooks.push_back(book);
    // Two short covers among seven books make all seven candidates. Exactly three candidates are
    // shown in list order, without a draw.
    if (shortBooks.size() <= 2) shortBooks = books;
    data = freedata;
    // The list without nulls replaces the reply's own, so FreeNowBtnClick hands on no null book.
    data.pictureBookList = books;

    const int count = static_cast<int>(shortBooks.size());
    const std::array<int, 3> shown = count == 3 ? std::array<int, 3>{0, 1, 2} : ThreeDistinct(count);
    const std::array<BookItemForSingle*, 3> tiles{book1.get(), book2.get(), book3.get()};
    node()->SetActive(true);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (!tiles[i]) continue;
        tiles[i]->Init(shortBooks[shown[i]]);
        tiles[i]->AddInfoToExition(std::string(ExhibitionPage));
    }

    LoadBookDataMgr::Instance().GetBookSprite(data.coverImg.value_or(""), FreeBookTitleBG.get());
    // Init may run again with a later reply; the flag keeps the listener to one registration.
    if (!listensForTitle_) {
        listensForTitle_ = true;
        BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::IconOneDownloadSuccess, TitleHandler(this));
    }
}

void FreeUI::GetSprite(const EventParamsPtr& params) {
    const auto* done = dynamic_cast<const IconDownLoadOverParams*>(params.get());
    // Finished downloads of other pictures arrive here too, so the url must match the current
    // title picture.
    if (!done || !done->bookIcon || done->bookIcon->url != data.coverImg.value_or("")) return;
    if (Image* title = FreeBookTitleBG.get()) title->SetSprite(done->bookIcon->sprite);
}

void FreeUI::OnDestroy() {
    if (listensForTitle_)
        BrenvikEventManager::Instance().UnRegisterEventMessage(BrenvikEventName::IconOneDownloadSuccess, TitleHandler(this));
    listensForTitle_ = false;
}

}  // namespace folimo
