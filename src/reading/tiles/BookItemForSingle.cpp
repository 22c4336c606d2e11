/*
 * Shows one book's cover and download state, and turns a tap into reading or downloading it. Init
 * resets the progress and InitView rebuilds the view; from then on download events drive the
 * overlay, and those about a particular book are matched by book code first. A tap passes the
 * shared gate, then a network check if the book is not on the device, and ends in Book, which
 * hands over to the read rules or queues a refresh. The route depends on isLoad, which
 * RefreshIsLoad reads from the catalogue and SetDownloaded sets once a download has finished.
 */
#include "reading/tiles/BookItemForSingle.h"

#include <algorithm>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "framework/event/DownloadEventParams.h"
#include "framework/log/PicBookDebug.h"
#include "framework/records/PictureBooks.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "framework/ui/toast/ToastConstants.h"
#include "net/cache/BookIcon.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/entities/CategoryPositionConten.h"
#include "net/request/NetWorkUtil.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/controller/DownloadInfo.h"
#include "reading/installer/QuarnBookDownloader.h"
#include "reading/rules/BookReadRulesModel.h"
#include "reading/state/RuningBehaviorStateMgr.h"
#include "reading/tiles/BookEventPayload.h"
#include "shell/analytics/AmplitudeUtil.h"
#include "shell/analytics/ExhibitionDataMgr.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(BookItemForSingle);
FOLIMO_REGISTER_UI_ACTION(BookItemForSingle, BookClickEvent);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<BookItemForSingle>("BookItemForSingle")
        .Field("cover", &BookItemForSingle::cover)
        .Field("title", &BookItemForSingle::title)
        .Field("grayCover", &BookItemForSingle::grayCover)
        .Field("loadImage", &BookItemForSingle::loadImage)
        .Field("progerss", &BookItemForSingle::progerss)
        .Field("down", &BookItemForSingle::down)
        .Field("free", &BookItemForSingle::free)
        .Field("btn", &BookItemForSingle::btn)
        .Field("startDownloadAni", &BookItemForSingle::startDownloadAni)
        .Field("duigou", &BookItemForSingle::duigou)
        .Field("bookType", &BookItemForSingle::bookType);
    return true;
}();

struct TapGate {
    bool CanClick = true;
};

constexpr std::string_view kQueuedText = "waiting...";
constexpr std::string_view kErrorText = "Click to continue";
// Pages whose tiles keep the user waiting for the book in a panel of its own.
constexpr std::string_view kWaitPanelPages[] = {"Complete Reading Page", "Reading Log"};

// The cast drops the fraction, so 40.7 reads "waiting 40%" and 100% appears only at a full 100.
std::string WaitingText(float percent) { return "waiting " + std::to_string(static_cast<int>(percent)) + "%"; }

void PlayOnce(std::string_view sound) {
    if (SoundManager* manager = SoundManager::Instance()) manager->PlayClipByPath(sound, false, 1, nullptr);
}
}  // namespace

bool& BookItemForSingle::CanClick() { return RuntimeStatic<TapGate>::Get().CanClick; }

void BookItemForSingle::init(const std::shared_ptr<CategoryPositionConten>& data) {
    // An entry without books leaves the tile's earlier binding untouched; otherwise only the first
    // book of the list is shown.
    if (!data || data->pictureBookList.empty()) {
        PicBookDebug::LogError("single-book card without a book");
        return;
    }
    Init(data->pictureBookList.front());
}

void BookItemForSingle::Init(const std::shared_ptr<PictureBooks>& data) {
    _bookData = data;
    // A tile bound again must not keep the previous book's progress, or OnDownloading would drop
    // the new book's lower percentages.
    progressText = 0;
    InitView();
}

void BookItemForSingle::SetPage(const std::string& page) {
    Page = page;
    // The page is also written to the shared manager, so the tile that was told last decides its
    // value.
    LoadBookDataMgr::Instance().CurrentPage = page;
}

void BookItemForSingle::AddInfoToExition(const std::string& page) {
    if (!_bookData) return;
    ExhibitionDataMgr::AddDataToExhibition({_bookData->bookCode.value_or(""), _bookData->bookName.value_or(""), page});
}

void BookItemForSingle::InitView() {
    if (!_bookData) return;
    if (title) title->SetText(_bookData->bookName.value_or(""));
    if (free) free->SetActive(_bookData->free);

    // Only bookType 3 takes the plain cover; other values take the custom one. The URL is kept
    // because OnIconDownloaded compares finished icons with it.
    coverUrl_ = (bookType == kPlainCoverType ? _bookData->coverUrl : _bookData->customCoverUrl).value_or("");
    // Queues the cover when it is not loaded yet.
    ListenForCover(!LoadBookDataMgr::Instance().GetBookSprite(coverUrl_, cover.get()) && !coverUrl_.empty());

    RefreshIsLoad();

    if (progerss) progerss->fontSize = kProgressFontSize;
    // A tile built or bound again in mid-download finds its job here and shows the overlay at 0%.
    // Since progressText is 0 after Init, the next progress event moves it to the real value.
    const BrenvikBook* controller = BrenvikBook::Instance();
    const bool queued = controller && controller->FindDownloadInfo(BookCode());
    ShowOverlay(queued);
    if (queued) {
        if (progerss) progerss->SetText(WaitingText(0));
        if (loadImage) loadImage->SetFillAmount(0);
    }
}

void BookItemForSingle::RegisterEventMessage() { Subscribe(true); }
void BookItemForSingle::UnRegisterEventMessage() { Subscribe(false); }

void BookItemForSingle::Subscribe(bool on) {
    // One list serves both directions, so an event added here is also removed here.
    const auto each = [this, on](std::string_view eventName, const BrenvikEventHandle& handle) {
        if (on)
            ClassExtent::addEvent(this, eventName, handle);
        else
            ClassExtent::removeEvent(this, eventName, handle);
    };
    each(BrenvikEventName::BookItemShowQueuing, BrenvikEventHandle::Of<&BookItemForSingle::OnShowQueuing>(this));
    each(BrenvikEventName::StartDownload, BrenvikEventHandle::Of<&BookItemForSingle::OnStartDownload>(this));
    each(BrenvikEventName::Downloading, BrenvikEventHandle::Of<&BookItemForSingle::OnDownloading>(this));
    each(BrenvikEventName::BookItemDownloadError, BrenvikEventHandle::Of<&BookItemForSingle::OnDownloadError>(this));
    each(BrenvikEventName::DownloadEnd, BrenvikEventHandle::Of<&BookItemForSingle::OnDownloadEnd>(this));
    each(BrenvikEventName::BookItemHideLoad, BrenvikEventHandle::Of<&BookItemForSingle::OnHideLoad>(this));
    each(BrenvikEventName::DeleteDownloadBooks, BrenvikEventHandle::Of<&BookItemForSingle::OnDeleteDownloadBooks>(this));
    // ListenForCover may already have dropped this subscription, so it is touched only while
    // coverPending_ is set. A cover that became pending on an inactive tile gets its subscription
    // here when the tile is enabled.
    if (coverPending_) each(BrenvikEventName::IconOneDownloadSuccess, BrenvikEventHandle::Of<&BookItemForSingle::OnIconDownloaded>(this));
}

// Subscribed only while the tile is active; the registration follows the tile's state.
void BookItemForSingle::ListenForCover(bool on) {
    const auto handle = BrenvikEventHandle::Of<&BookItemForSingle::OnIconDownloaded>(this);
    // The old registration is removed under the old flag, before the flag changes. On an inactive
    // tile only the flag changes, and Subscribe acts on it at the next activation.
    if (coverPending_ && isActiveAndEnabled()) ClassExtent::removeEvent(this, BrenvikEventName::IconOneDownloadSuccess, handle);
    coverPending_ = on;
    if (coverPending_ && isActiveAndEnabled()) ClassExtent::addEvent(this, BrenvikEventName::IconOneDownloadSuccess, handle);
}

std::string BookItemForSingle::BookCode() const { return _bookData ? _bookData->bookCode.value_or("") : ""; }

// For dictionary payloads, whose key for the book code differs by event: progress uses "code",
// while queuing, error and hide events use "bookCode".
bool BookItemForSingle::IsThisBook(const EventParamsPtr& payload, const char* key) const {
    const std::string* code = DictValue(payload, key);
    // The _bookData test matters because BookCode() is empty for an unbound tile and would
    // otherwise match an event with an empty code.
    return _bookData && code && *code == BookCode();
}

bool BookItemForSingle::IsThisBook(const EventParamsPtr& payload) const {
    const std::string* code = TextPayload(payload);
    return _bookData && code && *code == BookCode();
}

void BookItemForSingle::ShowOverlay(bool on) {
    if (grayCover) grayCover->SetActive(on);
}

void BookItemForSingle::RefreshIsLoad() {
    // The catalogue is asked afresh, so the flag can also fall back to false after downloads were
    // deleted.
    isLoad = _bookData && LoadBookDataMgr::Instance().CheckDownLoad(BookCode());
    if (down) down->SetActive(isLoad);
}

void BookItemForSingle::SetDownloaded() {
    isLoad = true;
    if (down) down->SetActive(true);
    ShowOverlay(false);
    if (loadImage) loadImage->SetFillAmount(1);
}

void BookItemForSingle::OnShowQueuing(const EventParamsPtr& payload) {
    if (!IsThisBook(payload, "bookCode")) return;
    // Queued again: the new transfer's progress starts from nothing.
    progressText = 0;
    ShowOverlay(true);
    if (progerss) {
        // An earlier error may have left the smaller font on a plain-cover tile.
        progerss->fontSize = kProgressFontSize;
        progerss->SetText(std::string(kQueuedText));
    }
    if (loadImage) loadImage->SetFillAmount(0);
    OpenWaitPanel();
}

void BookItemForSingle::OpenWaitPanel() {
    // Other pages show the progress on the tile alone.
    if (std::find(std::begin(kWaitPanelPages), std::end(kWaitPanelPages), Page) == std::end(kWaitPanelPages)) return;
    UIManager* manager = UIManager::Instance();
    // Several tiles can show the same book and all hear the event, so a panel already on the stack
    // is not opened twice.
    if (manager && manager->FindUIByUiStack(UILayoutConstants::BookDownWaitName)) return;
    ClassExtent::openUI(this, UILayoutConstants::BookDownWait, UILayoutConstants::BookDownWaitName, MakeBox(_bookData));
}

void BookItemForSingle::OnStartDownload(const EventParamsPtr& payload) {
    // Once progress has been shown, a start event is ignored; it would throw the bar back to 0%
    // and report another start to analytics.
    if (!IsThisBook(payload) || progressText != 0) return;
    ShowOverlay(true);
    if (progerss) progerss->SetText(WaitingText(0));
    if (loadImage) loadImage->SetFillAmount(0);
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance())
        analytics->DownloadStart(_bookData->bookName.value_or(""), _bookData->GetBookType());
}

void BookItemForSingle::OnDownloading(const EventParamsPtr& payload) {
    if (!IsThisBook(payload, "code")) return;
    ShowOverlay(true);
    const std::string* text = DictValue(payload, "progress");
    const float percent = text ? ProgressPercent(*text) : 0;
    // Progress never runs backwards: after 40, a late 35 is dropped, while 40 or 41 passes. A
    // missing or unreadable value counts as 0 and is dropped the same way once progress is above
    // 0.
    if (percent < progressText) return;
    progressText = percent;
    if (progerss) progerss->SetText(WaitingText(percent));
    // The fill is a fraction, so 40 percent becomes 0.4.
    if (loadImage) loadImage->SetFillAmount(percent / 100);
}

void BookItemForSingle::OnDownloadError(const EventParamsPtr& payload) {
    if (!IsThisBook(payload, "bookCode")) return;
    ShowOverlay(true);
    if (progerss) {
        progerss->SetText(std::string(kErrorText));
        // OnShowQueuing and InitView restore the normal size.
        if (bookType == kPlainCoverType) progerss->fontSize = kPlainErrorFontSize;
    }
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance())
        analytics->DownloadFailed(_bookData->bookName.value_or(""), BookCode(), _bookData->GetBookType());
}

void BookItemForSingle::OnDownloadEnd(const EventParamsPtr& payload) {
    if (!IsThisBook(payload)) return;
    progressText = 0;
    ShowOverlay(false);
    // No fanfare over a book being read.
    if (RuningBehaviorStateMgr::Instance().IsReading() || !duigou) {
        SetDownloaded();
        return;
    }
    PlayOnce(kFinishSound);
    // From here SetDownloaded waits for the check animation: the listener added in Awake calls it
    // on completion.
    duigou->node()->SetActive(true);
    // If no track was started, no completion will follow, so the node is hidden and the tile
    // marked downloaded at once.
    if (duigou->animationState().SetAnimation(0, kCheckAnimation, false)) return;
    duigou->node()->SetActive(false);
    SetDownloaded();
}

void BookItemForSingle::OnHideLoad(const EventParamsPtr& payload) {
    if (!IsThisBook(payload, "bookCode")) return;
    ShowOverlay(false);
    if (loadImage) loadImage->SetFillAmount(1);
}

void BookItemForSingle::OnDeleteDownloadBooks(const EventParamsPtr&) {
    // The payload is not read, so a tile reacts to any deletion by checking its own book again.
    progressText = 0;
    RefreshIsLoad();
}

void BookItemForSingle::OnIconDownloaded(const EventParamsPtr& payload) {
    const auto* params = dynamic_cast<const IconDownLoadOverParams*>(payload.get());
    // Icons of other tiles arrive here too, as may one for a book this tile showed before; only
    // the current cover's URL counts.
    if (!params || !params->bookIcon || params->bookIcon->url != coverUrl_) return;
    // The tile stops listening only once the sprite is really available; otherwise it waits for
    // another event.
    if (LoadBookDataMgr::Instance().GetBookSprite(coverUrl_, cover.get())) ListenForCover(false);
}

void BookItemForSingle::Awake() {
    if (duigou)
        duigou->animationState().Complete.AddListener([this](TrackEntry& entry) {
            // Completions of other animations on this skeleton must not mark the book as
            // downloaded.
            if (entry.animationName != kCheckAnimation) return;
            duigou->node()->SetActive(false);
            SetDownloaded();
        });
}

// The delayed ButClick is cancelled with the tile. Without this line, a tile destroyed within the
// lock time would leave the shared gate shut for the other single-book tiles.
void BookItemForSingle::OnDestroy() { CanClick() = true; }

void BookItemForSingle::BookClickEvent() {
    PlayOnce(kTapSound);
    if (startDownloadAni) startDownloadAni->animationState().SetAnimation(0, kClickAnimation, false);
    // The sound and click animation come before the gate, so a tap that is turned away still gets
    // a response.
    if (!CanClick()) return;

    // This button is locked for one second on every accepted tap, whatever the route below, and
    // ButClick releases it.
    if (btn) btn->SetInteractable(false);
    ButClickLater(destroyCancellationToken()).Forget();

    if (isLoad) {
        // The shared gate closes only for a book on the device, so no other tile can open a second
        // book during the wait. Tiles of books not yet downloaded leave it open, so several can be
        // queued in quick succession. If kTapLockSeconds were shorter than kOpenWaitSeconds, the
        // gate would open again before Book runs.
        CanClick() = false;
        ReadOrDownload(destroyCancellationToken()).Forget();
        return;
    }
    switch (NetWorkUtil::Instance().getNetworkStatus()) {
    case NetworkStatus::None:
        CommonToastTool::ShowCommToastByKey(std::string(ToastConstants::NetworkUnavailable));
        BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::NetworkUnavailable,
                                                         std::make_shared<BaseEventParams>());
        return;
    case NetworkStatus::FlowNetWork:
        // On mobile data the user decides first: yes goes on to the download, no sends
        // HideDownload. The answer comes later and uses this tile, so the callback is wrapped with
        // its Liveness.
        CommonToastTool::OpenDownloadNetworkTip(BindToLife(
            Liveness(),
            [this](bool yes) {
                if (yes)
                    ReadOrDownload(destroyCancellationToken()).Forget();
                else
                    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::HideDownload);
            },
            "carrier-data answer of a book tile"));
        return;
    case NetworkStatus::WIFINetWork:
        ReadOrDownload(destroyCancellationToken()).Forget();
        return;
    }
}

void BookItemForSingle::ButClick() {
    if (btn) btn->SetInteractable(true);
    CanClick() = true;
}

Task<> BookItemForSingle::ButClickLater(CancellationToken ct) {
    co_await Delay(kTapLockSeconds, ct);
    ButClick();
}

Task<> BookItemForSingle::ReadOrDownload(CancellationToken ct) {
    // Only opening a book waits, for one second; a download starts straight away.
    if (isLoad) co_await Delay(kOpenWaitSeconds, ct);
    Book();
}

void BookItemForSingle::Book() {
    if (!_bookData) return;
    // The callback below holds this copy, because the tile may be bound to another book before the
    // check answers.
    const std::shared_ptr<PictureBooks> book = _bookData;
    // The downloader is stored on the book, so later taps, and other tiles sharing the same
    // record, reuse it.
    if (!book->_downloader) book->_downloader = std::make_shared<QuarnBookDownloader>(book);
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance())
        analytics->OpenBookCover(book->bookName.value_or(""), Page, BookCode(), isLoad ? "open to read" : "open to download",
                                 book->GetBookType());
    ++book->ClickNum;

    // Books of the other kind need no installer check; the read rules get isLoad as it stands.
    if (!book->MadeByBrenvik()) {
        BookReadRulesModel::Instance().ReadBookClick(isLoad, book, this);
        return;
    }
    book->_downloader->GetQuarnBookUI(BindToLife(
        Liveness(),
        [this, book](bool ok, bool, bool bookNeeded) {
            if (!ok) return;
            // Nothing has to be fetched, so the book is opened as present even if isLoad is false.
            if (!bookNeeded) {
                BookReadRulesModel::Instance().ReadBookClick(true, book, this);
            } else if (isLoad) {
                // Outdated files of a book on the device: refresh them rather than open a stale copy.
                book->DownloadAsBrenvikBook();
                auto job = std::make_shared<DownloadInfo>();
                job->bookItemData = book;
                job->downloadType = DownloadInfo::downloadTypeBV;
                job->forceStart = true;
                if (BrenvikBook* controller = BrenvikBook::Instance()) controller->AddDownloadInfo(std::move(job));
            } else {
                BookReadRulesModel::Instance().ReadBookClick(false, book, this);
            }
        },
        "installer check of a book tile"));
}

}  // namespace folimo
