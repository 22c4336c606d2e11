/*
 * Binds one book to a list tile and keeps its cover, marks and download overlay in step with
 * broadcast events. Binding and event registration both end in a redraw from the book record, so
 * either may come first. Events about other books arrive here too, so handlers that concern one
 * book compare it before changing the tile. progressText links the download handlers: it holds the
 * highest percentage shown, and a new transfer shows from its start only once it is back at 0. A
 * tap passes a shared gate, then the network check if the book is not on the device, and ends in
 * Book().
 */
#include "reading/tiles/MyBooksItem.h"

#include "framework/event/BrenvikEventName.h"
#include "framework/event/DownloadEventParams.h"
#include "framework/resources/AnimationManager.h"
#include "framework/sound/AudioPathConstants.h"
#include "framework/ui/ClassExtent.h"
#include "home/mybooks/MyBooksScrollviewBase.h"
#include "home/mybooks/MyBooksScrollviewDownLoad.h"
#include "home/mybooks/MybooksLogic.h"
#include "net/cache/BookIcon.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/installer/QuarnBookDownloader.h"
#include "reading/rules/BookReadRulesModel.h"
#include "reading/state/RuningBehaviorStateMgr.h"
#include "reading/tiles/BookEventPayload.h"
#include "reading/tiles/BookTileSteps.h"
#include "shell/analytics/AmplitudeUtil.h"
#include "shell/analytics/ExhibitionDataMgr.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(MyBooksItem);
FOLIMO_REGISTER_UI_ACTION(MyBooksItem, BookClickEvent);
FOLIMO_REGISTER_UI_ACTION(MyBooksItem, UnLikeBook);
FOLIMO_REGISTER_UI_ACTION(MyBooksItem, OnDelToggleValueChange);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<MyBooksItem>("MyBooksItem")
        .Field("likeBtn", &MyBooksItem::likeBtn)
        .Field("NoLikeImage", &MyBooksItem::NoLikeImage)
        .Field("DontDownloadMask", &MyBooksItem::DontDownloadMask)
        .Field("DelToggle", &MyBooksItem::DelToggle)
        .Field("cover", &MyBooksItem::cover)
        .Field("grayCover", &MyBooksItem::grayCover)
        .Field("loadImage", &MyBooksItem::loadImage)
        .Field("progerss", &MyBooksItem::progerss)
        .Field("down", &MyBooksItem::down)
        .Field("free", &MyBooksItem::free)
        .Field("btn", &MyBooksItem::btn)
        .Field("startDownloadAni", &MyBooksItem::startDownloadAni)
        .Field("duigou", &MyBooksItem::duigou)
        .Field("newIcon", &MyBooksItem::newIcon);
    return true;
}();

struct MyBooksTapGate {
    bool open = true;
};

constexpr int kQueueFontSize = 25;
constexpr int kErrorFontSize = 20;
constexpr double kOpenWait = 1.0;
// In seconds, like kOpenWait. Both count from the same tap, so a lock shorter than kOpenWait would
// accept another tap before the first book opens.
constexpr double kTapLock = 1.0;

void SetActive(const Ref<Node>& node, bool on) {
    if (node) node->SetActive(on);
}
}  // namespace

// Returned by reference: callers both read the gate and set it through this call.
bool& MyBooksItem::CanClick() { return RuntimeStatic<MyBooksTapGate>::Get().open; }

void MyBooksItem::InitWithPicBook(std::shared_ptr<PictureBooks> book, int page, MyBooksDataCtrType type,
                                  MyBooksScrollviewBase* scrollview) {
    PicBook = std::move(book);
    pageType = type;
    pageNum = page;
    _myBooksScrollview = scrollview;
    progressText = 0;  // another book's transfer, or a new one
    // A tile bound inside a hidden list takes its cover handler when it first shows: only a
    // tile that has been active runs OnDestroy, which lets the handler go.
    if (isActiveAndEnabled()) ListenForCover();
    InitView();
}

// Does nothing while no book is bound, which is the case when a tile registers its events before a
// list has filled it.
void MyBooksItem::InitView() {
    if (!PicBook) return;
    SetActive(newIcon, false);
    SetLikeDel();
    LoadBookDataMgr::Instance().GetBookSprite(PicBook->coverUrl.value_or(""), cover.get());
    SetActive(free, PicBook->free);
    ShowDownMark();
    if (progerss) progerss->fontSize = kQueueFontSize;
    // A transfer may have started before this tile was bound or listening, so the overlay is
    // raised from the controller's records. It starts at 0% until a progress event brings the real
    // figure.
    const BrenvikBook* controller = BrenvikBook::Instance();
    if (controller && controller->FindDownloadInfo(PicBook->bookCode.value_or("")))
        ShowOverlay(BookTileSteps::WaitingText(0), 0);
    else
        SetActive(grayCover, false);
    if (pageType == MyBooksDataCtrType::download) {
        // Only the downloads list reads the marker: a stored "1" shows it, and
        // UnRegisterEventMessage writes "0" over it.
        isNew = MybooksLogic::ReadFromFile(PicBook->bookCode.value_or(""));
        SetActive(newIcon, isNew == "1");
    }
}

void MyBooksItem::SetLikeDel() {
    const bool downloadList = pageType == MyBooksDataCtrType::download;
    const bool likeList = pageType == MyBooksDataCtrType::like;
    if (DelToggle) DelToggle->node()->SetActive(downloadList);
    if (likeBtn) likeBtn->node()->SetActive(likeList);
    if (NoLikeImage) NoLikeImage->node()->SetActive(likeList);
    SetActive(DontDownloadMask, downloadList && !IsLoadCheck());
}

bool MyBooksItem::IsLoadCheck() const {
    return PicBook && LoadBookDataMgr::Instance().CheckDownLoad(PicBook->bookCode.value_or(""));
}

bool MyBooksItem::MadeByBrenvik() const { return PicBook && PicBook->MadeByBrenvik(); }

void MyBooksItem::UpdateLoadMask() { SetActive(DontDownloadMask, !IsLoadCheck()); }

// The new toggle value is not used; the list is told to work out its delete button again. In
// another kind of list the cast gives null and nothing happens.
void MyBooksItem::OnDelToggleValueChange(bool) {
    if (auto* list = dynamic_cast<MyBooksScrollviewDownLoad*>(_myBooksScrollview.get())) list->SetDeleteBtnState();
}

void MyBooksItem::UnLikeBook() {
    if (MyBooksScrollviewBase* list = _myBooksScrollview.get()) list->UnLikeBtnEvent(this);
}

// The page is also written to the one LoadBookDataMgr instance, so each call replaces the page
// another tile put there.
void MyBooksItem::SetPage(const std::string& page) {
    Page = page;
    LoadBookDataMgr::Instance().CurrentPage = page;
}

void MyBooksItem::AddInfoToExition(const std::string& page) {
    if (!PicBook) return;
    ExhibitionDataMgr::AddDataToExhibition({PicBook->bookCode.value_or(""), PicBook->bookName.value_or(""), page});
}

// One table serves both adding and removing, so the two cannot drift apart. Removal passes freshly
// built handles for the same method and tile. A new entry also needs the array size changed, here
// and in the header.
std::array<std::pair<std::string_view, BrenvikEventHandle>, 7> MyBooksItem::DownloadHandlers() {
    return {{
        {BrenvikEventName::Downloading, BrenvikEventHandle::Of<&MyBooksItem::OnDownloading>(this)},
        {BrenvikEventName::DownloadEnd, BrenvikEventHandle::Of<&MyBooksItem::OnDownloadEnd>(this)},
        {BrenvikEventName::BookItemDownloadError, BrenvikEventHandle::Of<&MyBooksItem::OnDownloadError>(this)},
        {BrenvikEventName::StartDownload, BrenvikEventHandle::Of<&MyBooksItem::OnStartDownload>(this)},
        {BrenvikEventName::BookItemHideLoad, BrenvikEventHandle::Of<&MyBooksItem::OnHideLoad>(this)},
        {BrenvikEventName::DeleteDownloadBooks, BrenvikEventHandle::Of<&MyBooksItem::OnDeleteDownloadBooks>(this)},
        {BrenvikEventName::BookItemShowQueuing, BrenvikEventHandle::Of<&MyBooksItem::OnShowQueuing>(this)},
    }};
}

BrenvikEventHandle MyBooksItem::CoverHandler() { return BrenvikEventHandle::Of<&MyBooksItem::OnCoverDownloaded>(this); }

// A list may bind a tile again: the cover handler is held once.
void MyBooksItem::ListenForCover() {
    ClassExtent::removeEvent(this, BrenvikEventName::IconOneDownloadSuccess, CoverHandler());
    ClassExtent::addEvent(this, BrenvikEventName::IconOneDownloadSuccess, CoverHandler());
}

// The redraw catches up with what changed while the tile was not listening. A tile without a book
// skips the cover handler here and gets it from InitWithPicBook.
void MyBooksItem::RegisterEventMessage() {
    if (PicBook) ListenForCover();
    InitView();
    for (auto& [name, handle] : DownloadHandlers()) ClassExtent::addEvent(this, name, std::move(handle));
}

// The cover handler is not in the table and stays on, so a cover that arrives while the tile is
// hidden still lands. OnDestroy lets it go.
void MyBooksItem::UnRegisterEventMessage() {
    for (const auto& [name, handle] : DownloadHandlers()) ClassExtent::removeEvent(this, name, handle);
    // Seen once: the marker shows while the tile stays on screen, never again after.
    if (PicBook) MybooksLogic::SaveToFile(PicBook->bookCode.value_or(""), "0");
}

void MyBooksItem::OnDestroy() {
    // The gate outlives the tile, while the tile's ReEnableAfterTap wait is cancelled with it.
    // Without this line, a tile destroyed during its lock would leave the gate shut for the
    // others.
    CanClick() = true;
    ClassExtent::removeEvent(this, BrenvikEventName::IconOneDownloadSuccess, CoverHandler());
}

// False while no book is bound, so code after this check may use PicBook freely. A book without a
// code matches nothing, not even an empty string.
bool MyBooksItem::IsMine(const std::string& bookCode) const { return PicBook && PicBook->bookCode == bookCode; }

// With 42 shown, a late 40 is dropped, while 57 gives "waiting 57%" and a fill of 0.57. The
// overlay is raised before that comparison, so even a dropped report brings it back.
void MyBooksItem::OnDownloading(const EventParamsPtr& payload) {
    const std::string* code = DictValue(payload, "code");
    const std::string* progress = DictValue(payload, "progress");
    if (!code || !progress || !IsMine(*code)) return;
    SetActive(grayCover, true);
    const float value = ProgressPercent(*progress);
    // Progress never goes backwards on a tile.
    if (value < progressText) return;
    progressText = value;
    if (progerss) progerss->SetText(BookTileSteps::WaitingText(value));
    if (loadImage) loadImage->SetFillAmount(value / 100.0);
}

// A start event that comes after progress has been shown is ignored: it neither throws the bar
// back to 0 nor reports the start to analytics again.
void MyBooksItem::OnStartDownload(const EventParamsPtr& payload) {
    const std::string* code = TextPayload(payload);
    if (!code || !IsMine(*code) || progressText != 0) return;
    ShowOverlay(BookTileSteps::WaitingText(0), 0);
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance())
        analytics->DownloadStart(PicBook->bookName.value_or(""), PicBook->GetBookType());
}

// The bar and progressText stay where the transfer stopped; if the book is queued again,
// OnShowQueuing clears both.
void MyBooksItem::OnDownloadError(const EventParamsPtr& payload) {
    const std::string* code = DictValue(payload, "bookCode");
    if (!code || !IsMine(*code)) return;
    SetActive(grayCover, true);
    if (progerss) {
        progerss->SetText(std::string(BookTileSteps::kErrorText));
        progerss->fontSize = kErrorFontSize;
    }
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance())
        analytics->DownloadFailed(PicBook->bookName.value_or(""), *code, PicBook->GetBookType());
}

// progressText is cleared first, or the old figure would hold back a later transfer of the same
// book. Each path then ends in SetDownMark: at once and silently while a book is being read, at
// once after the sound if the tile has no check mark, otherwise when the check mark's animation
// completes.
void MyBooksItem::OnDownloadEnd(const EventParamsPtr& payload) {
    const std::string* code = TextPayload(payload);
    if (!code || !IsMine(*code)) return;
    progressText = 0;
    SetActive(grayCover, false);
    if (RuningBehaviorStateMgr::Instance().IsReading()) return SetDownMark();
    BookTileSteps::PlayOnce(AudioPathConstants::S2);
    if (!duigou) return SetDownMark();
    duigou->node()->SetActive(true);
    // The check mark is a child of the tile: its completion goes with the tile.
    AnimationManager::Instance().PlaySkeleton(duigou.get(), "animation1", false, [this] {
        if (duigou) duigou->node()->SetActive(false);
        SetDownMark();
    });
}

void MyBooksItem::OnHideLoad(const EventParamsPtr& payload) {
    const std::string* code = DictValue(payload, "bookCode");
    if (!code || !IsMine(*code)) return;
    HideOverlay();
}

// The payload is not read: each listening tile refreshes its mark, whichever books were deleted.
void MyBooksItem::OnDeleteDownloadBooks(const EventParamsPtr&) {
    // A book deleted and fetched again shows its new transfer from 0.
    progressText = 0;
    ShowDownMark();
}

void MyBooksItem::OnShowQueuing(const EventParamsPtr& payload) {
    const std::string* code = DictValue(payload, "bookCode");
    if (!code || !IsMine(*code)) return;
    progressText = 0;
    // An earlier error may have left the smaller font, so the size is set back along with the
    // text.
    if (progerss) progerss->fontSize = kQueueFontSize;
    ShowOverlay(BookTileSteps::kQueuedText, 0);
}

void MyBooksItem::OnCoverDownloaded(const EventParamsPtr& payload) {
    const auto* params = dynamic_cast<const IconDownLoadOverParams*>(payload.get());
    if (!params || !params->bookIcon || !PicBook) return;
    const std::string url = PicBook->coverUrl.value_or("");
    if (params->bookIcon->url != url) return;
    // The handler is dropped only once the sprite call reports success; until then the tile keeps
    // listening for this cover.
    if (LoadBookDataMgr::Instance().GetBookSprite(url, cover.get()))
        ClassExtent::removeEvent(this, BrenvikEventName::IconOneDownloadSuccess, CoverHandler());
}

void MyBooksItem::ShowDownMark() { SetActive(down, pageType != MyBooksDataCtrType::download && IsLoadCheck()); }

// Runs when a download has ended, so the mark is switched on without asking whether the book is on
// the device, as ShowDownMark does.
void MyBooksItem::SetDownMark() {
    SetActive(down, pageType != MyBooksDataCtrType::download);
    HideOverlay();
    UpdateLoadMask();
}

void MyBooksItem::ShowOverlay(std::string_view text, double fill) {
    SetActive(grayCover, true);
    if (progerss) progerss->SetText(std::string(text));
    if (loadImage) loadImage->SetFillAmount(fill);
}

void MyBooksItem::HideOverlay() {
    SetActive(grayCover, false);
    if (loadImage) loadImage->SetFillAmount(1);
}

// The sound and the animation answer even a tap that the gate refuses. For an accepted tap the
// lock timer starts before the paths split, so the button comes back after kTapLock whether the
// book opens, downloads or is refused offline.
void MyBooksItem::BookClickEvent() {
    BookTileSteps::PlayOnce(AudioPathConstants::S1);
    AnimationManager::Instance().PlaySkeleton(startDownloadAni.get(), "click", false);
    if (!CanClick()) return;
    if (btn) btn->SetInteractable(false);
    ReEnableAfterTap().Forget();
    if (IsLoadCheck()) {
        // Only opening a book shuts the shared gate. A tap that leads to a download disables just
        // this tile's button, so other tiles still take taps.
        CanClick() = false;
        ReadOrDownload().Forget();
        return;
    }
    BookTileSteps::CheckNetworkThen(*this, [this] { ReadOrDownload().Forget(); });
}

void MyBooksItem::ButClick() {
    if (btn) btn->SetInteractable(true);
    CanClick() = true;
}

Task<> MyBooksItem::ReEnableAfterTap() {
    co_await Delay(kTapLock, destroyCancellationToken());
    ButClick();
}

// Only a book on the device waits kOpenWait; one to be fetched goes straight to Book().
Task<> MyBooksItem::ReadOrDownload() {
    if (IsLoadCheck()) co_await Delay(kOpenWait, destroyCancellationToken());
    Book();
}

void MyBooksItem::Book() {
    if (!PicBook) return;
    // The downloader is kept on the book record, so it is made once and tiles holding the same
    // record share it.
    if (!PicBook->_downloader) PicBook->_downloader = std::make_shared<QuarnBookDownloader>(PicBook);
    // Asked again instead of carried over from the tap: the book may have been deleted or
    // downloaded during the wait or the network question.
    const bool onDevice = IsLoadCheck();
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance())
        analytics->OpenBookCover(PicBook->bookName.value_or(""), Page, PicBook->bookCode.value_or(""),
                                 onDevice ? "open to read" : "open to download", PicBook->GetBookType());
    ++PicBook->ClickNum;
    BookReadRulesModel::Instance().ReadBookClick(onDevice, PicBook, this);
}

}  // namespace folimo
