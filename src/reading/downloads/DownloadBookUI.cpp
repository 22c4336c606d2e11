/*
 * Runs one tile of the downloaded-books page. Bind copies a stored record into the tile, and a tap
 * rebuilds a book from that copy and opens it by the own-made or the host route. The new badge
 * follows a stored marker: the controller writes "1" after unpacking, Bind reads it, and OnDisable
 * resets it to "0". While enabled, the tile also listens for finished cover downloads, so a cover
 * that arrives after Bind is still shown.
 */
#include "reading/downloads/DownloadBookUI.h"

#include "framework/event/BrenvikEventName.h"
#include "framework/event/DownloadEventParams.h"
#include "framework/records/NewBookMarker.h"
#include "framework/records/PictureBooks.h"
#include "framework/ui/ClassExtent.h"
#include "net/cache/BookIcon.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/request/NetWorkMgr.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/Toggle.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/installer/QuarnBookDownloader.h"
#include "shell/analytics/AmplitudeUtil.h"
#include "shell/analytics/ExhibitionDataMgr.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(DownloadBookUI);
FOLIMO_REGISTER_UI_ACTION(DownloadBookUI, OnBtnClicked);

namespace {
// The bool exists only so that its initialiser runs at program start and registers the fields that
// layouts fill in by name.
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<DownloadBookUI>("DownloadBookUI")
        .Field("sprite", &DownloadBookUI::sprite)
        .Field("newIcon", &DownloadBookUI::newIcon)
        .Field("but", &DownloadBookUI::but)
        .Field("freeIcon", &DownloadBookUI::freeIcon);
    return true;
}();

constexpr double kTapLock = 1.0;
constexpr std::string_view kOpenToRead = "open to read";
}  // namespace

void DownloadBookUI::Bind(const DownLoadBook& record) {
    bookDownLoadData = record;
    coverUrl = record.url.value_or("");
    bookCode = record.bookCode.value_or("");
    bookName = record.bookName.value_or("");
    // This decides the route: DownLoadOverEvent stores a story name only for own-made books, so an
    // empty value makes MadeByBrenvik false and sends the tile to the host's reader.
    quarnName = record.quarnName.value_or("");
    isFree = record.isfree;
    page = std::string(ExhibitionMgr::MyBooksPage);
    LoadBookDataMgr::Instance().GetBookSprite(coverUrl, sprite.get());
    isNew = ReadFromFile(bookCode);
    // Only the exact text "1" shows the badge; any other marker content hides it.
    if (newIcon) newIcon->SetActive(isNew == "1");
    SetFree();
}

Toggle* DownloadBookUI::SelectToggle() const { return node()->GetComponentInChildren<Toggle>(true); }

// A layout without a toggle counts as not selected.
bool DownloadBookUI::IsSelected() const {
    const Toggle* toggle = SelectToggle();
    return toggle && toggle->isOn();
}

void DownloadBookUI::OnBtnClicked() {
    auto book = CreatFindBook();
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance())
        analytics->OpenBookCover(bookName, page, bookCode, kOpenToRead, book->GetBookType());
    // A tap while the button is locked goes no further, so a quick double tap does not open the
    // book twice.
    if (!but || !but->interactable()) return;
    but->SetInteractable(false);
    ReEnableButton().Forget();
    NetWorkMgr::Instance().GetRecommendBooks(bookCode);
    LoadBookDataMgr::Instance().CurrentPage = std::string(ExhibitionMgr::MyBooksPage);
    if (MadeByBrenvik()) {
        // The one-argument form reports the reading start before the player opens.
        QuarnBookDownloader::EnterBook(book);
        return;
    }
    if (BrenvikBook* controller = BrenvikBook::Instance()) controller->StartReader(bookCode, bookName, book).Forget();
}

Task<> DownloadBookUI::ReEnableButton() {
    // The wait is tied to the tile's destroy token, so the unlock is not meant to run on a tile
    // that is gone.
    co_await Delay(kTapLock, destroyCancellationToken());
    ButClick();
}

void DownloadBookUI::ButClick() {
    if (but) but->SetInteractable(true);
}

// Builds a new book from the whole stored record on each call, so changes to it do not reach the
// tile's copy.
std::shared_ptr<PictureBooks> DownloadBookUI::CreatFindBook() const {
    auto book = std::make_shared<PictureBooks>();
    book->InitWithDownLoadBookData(bookDownLoadData);
    return book;
}

void DownloadBookUI::DestroyBook() {
    Node::Destroy(node());
    // An own-made book needs no host call, so its deletion ends here.
    if (MadeByBrenvik()) return;
    // The host removes a Mirel book's files; the page does not wait for it.
    if (BrenvikBook* controller = BrenvikBook::Instance()) {
        controller->CallSDKDeleteBook(bookCode, bookName);
        // Asked after the delete request; the answer reaches SDKCallGetMemory, which sends out the
        // new storage figures.
        controller->CallSDKGetMomory();
    }
}

void DownloadBookUI::SetFree() {
    if (freeIcon) freeIcon->SetActive(isFree);
}

// The argument is ignored: the entry is filed under the tile's own page.
void DownloadBookUI::AddInfoToExition(const std::string&) {
    ExhibitionDataMgr::AddDataToExhibition({bookCode, bookName, page});
}

bool DownloadBookUI::SaveToFile(const std::string& fileName, const std::string& data) {
    return NewBookMarker::Write(fileName, data);
}

std::string DownloadBookUI::ReadFromFile(const std::string& fileName) { return NewBookMarker::Read(fileName); }

// OnEnable and OnDisable both build their handle here, so the one removed names the same method
// and tile as the one added.
BrenvikEventHandle DownloadBookUI::CoverHandler() {
    return BrenvikEventHandle::Of<&DownloadBookUI::OnCoverDownloaded>(this);
}

void DownloadBookUI::OnEnable() { ClassExtent::addEvent(this, BrenvikEventName::IconOneDownloadSuccess, CoverHandler()); }

void DownloadBookUI::OnDisable() {
    ClassExtent::removeEvent(this, BrenvikEventName::IconOneDownloadSuccess, CoverHandler());
    // Seen once: the badge shows while the tile is on screen, never after it was left.
    if (!bookCode.empty()) SaveToFile(bookCode, "0");
}

void DownloadBookUI::OnCoverDownloaded(const EventParamsPtr& payload) {
    const auto* params = dynamic_cast<const IconDownLoadOverParams*>(payload.get());
    // The event concerns one icon but reaches every enabled tile, so only a tile whose cover has
    // the same url reloads its picture. A payload of another type casts to null and is ignored.
    if (!params || !params->bookIcon || coverUrl.empty() || params->bookIcon->url != coverUrl) return;
    LoadBookDataMgr::Instance().GetBookSprite(coverUrl, sprite.get());
}

}  // namespace folimo
