/*
 * Shows the progress of one book's download and hands the book over for reading when it ends.
 * InitUI stores the book and clears what an earlier showing left; from then on broadcast events
 * drive the panel, most of them filtered by IsThisBook. progressText keeps the bar from moving
 * back, and isFirst lets the book be handed over once per showing. The end of the download starts
 * a cancellable wait before EnterBook, and the panel closes on FeedToRead, on a cancelled download
 * or by its close button.
 */
#include "reading/wait/BookDownWaiting.h"

#include <string_view>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/EventSubscriptions.h"
#include "framework/event/DownloadEventParams.h"
#include "framework/log/PicBookDebug.h"
#include "framework/records/PictureBooks.h"
#include "net/cache/BookIcon.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "platform/anim/Tweens.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/Image.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "reading/rules/BookReadRulesModel.h"
#include "reading/tiles/BookEventPayload.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(BookDownWaiting);
FOLIMO_REGISTER_UI_ACTION(BookDownWaiting, ContinueBtnClick);
FOLIMO_REGISTER_UI_ACTION(BookDownWaiting, CloseBtnClick);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<BookDownWaiting>("BookDownWaiting")
        .Field("ProgressText", &BookDownWaiting::ProgressText)
        .Field("progressSlider", &BookDownWaiting::progressSlider)
        .Field("qipao", &BookDownWaiting::qipao)
        .Field("continueBtn", &BookDownWaiting::continueBtn)
        .Field("bookSpr", &BookDownWaiting::bookSpr);
    return true;
}();

// RegisterEventMessage and UnRegisterEventMessage both walk this table, so an entry added here is
// subscribed and released without further changes.
constexpr EventSubscription<BookDownWaiting> kEvents[] = {
    {BrenvikEventName::Downloading, &HandleOf<&BookDownWaiting::OnDownloading>},
    {BrenvikEventName::DownloadEnd, &HandleOf<&BookDownWaiting::OnDownloadEnd>},
    {BrenvikEventName::BookItemDownloadError, &HandleOf<&BookDownWaiting::OnDownloadError>},
    {BrenvikEventName::BookItemHideLoad, &HandleOf<&BookDownWaiting::OnHideLoad>},
    {BrenvikEventName::FeedToRead, &HandleOf<&BookDownWaiting::OnFeedToRead>},
    {BrenvikEventName::IconOneDownloadSuccess, &HandleOf<&BookDownWaiting::OnIconDownloaded>},
};
}  // namespace

void BookDownWaiting::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    const auto* book = As<std::shared_ptr<PictureBooks>>(data);
    // Data of another type leaves no book. The panel then stays at 0%, IsThisBook rejects events
    // about single books, and the continue button does nothing.
    currentData = book ? *book : nullptr;
    isFirst = false;
    progressText = 0;
    ShowProgress(0);
    if (continueBtn) continueBtn->SetActive(false);
    Bob();
    if (!currentData) {
        PicBookDebug::LogError("the download wait panel opened without a book");
        return;
    }
    LoadBookDataMgr::Instance().GetBookSprite(CoverUrl(), bookSpr.get());
}

void BookDownWaiting::Bob() {
    if (!qipao) return;
    // InitUI may run again on the same panel, and two loops would both write the bubble's
    // position.
    if (bob_) bob_->Kill();
    // The height is in world units, so it is turned into the bubble's own units at every step:
    // a screen resized meanwhile keeps the bob the same and brings the bubble back to its place.
    RectTransform* rect = &qipao->rectTransform();
    const Vector2 rest = rect->anchoredPosition();
    // The value runs from 0 to kBobHeight and back, without end. At a world scale of 0.01 the top
    // is 0.2 / 0.01 = 20 units above rest. A scale of 0, as on a collapsed panel, leaves the
    // bubble at rest instead of dividing by zero.
    bob_ = tween::Value(0, kBobHeight, kBobSeconds, [rect, rest](double up) {
        const double scale = rect->lossyScale().y;
        rect->SetAnchoredPosition({rest.x, rest.y + (scale > 0 ? up / scale : 0)});
    });
    bob_->SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetLink(qipao->Liveness());
}

void BookDownWaiting::OnClose() {
    UIBase::OnClose();
    // The bubble's loop ends with the panel, as its waits do.
    if (bob_) bob_->Kill();
    bob_.reset();
}

std::string BookDownWaiting::CoverUrl() const { return currentData ? currentData->coverUrl.value_or("") : ""; }

bool BookDownWaiting::IsThisBook(const std::string* code) const {
    return currentData && code && *code == currentData->bookCode.value_or("");
}

void BookDownWaiting::ShowProgress(float percent) {
    if (progressSlider) progressSlider->SetValue(percent / 100);
    if (ProgressText) ProgressText->SetText(std::to_string(static_cast<int>(percent)) + "%");
}

void BookDownWaiting::RegisterEventMessage() {
    UIBase::RegisterEventMessage();
    Subscribe<BookDownWaiting>(this, kEvents, true);
}

void BookDownWaiting::UnRegisterEventMessage() {
    UIBase::UnRegisterEventMessage();
    Subscribe<BookDownWaiting>(this, kEvents, false);
}

void BookDownWaiting::OnDownloading(const EventParamsPtr& payload) {
    // Any book's progress means the queue moves again.
    if (continueBtn) continueBtn->SetActive(false);
    if (!IsThisBook(DictValue(payload, "code"))) return;
    const std::string* text = DictValue(payload, "progress");
    // Missing progress text counts as 0, which the next check always drops, since progressText
    // starts at 0 and only grows until the next InitUI.
    const float percent = text ? ProgressPercent(*text) : 0;
    if (percent <= progressText) return;
    progressText = percent;
    ShowProgress(percent);
}

void BookDownWaiting::OnDownloadError(const EventParamsPtr& payload) {
    if (!IsThisBook(DictValue(payload, "bookCode"))) return;
    if (continueBtn) continueBtn->SetActive(true);
}

// Sends the book through the same rules as a tap on a tile, as not on the device and with no tile
// to pass. The button stays visible until a progress event hides it.
void BookDownWaiting::ContinueBtnClick() {
    if (!currentData) return;
    BookReadRulesModel::Instance().ReadBookClick(false, currentData, nullptr);
}

void BookDownWaiting::CloseBtnClick() { CloseUIDestroy(); }

void BookDownWaiting::OnDownloadEnd(const EventParamsPtr& payload) {
    if (!IsThisBook(TextPayload(payload))) return;
    // Raised to 100 so that a progress report arriving late cannot pull the bar back during the
    // wait.
    progressText = 100;
    ShowProgress(100);
    EnterBookLater(Ct()).Forget();
}

Task<> BookDownWaiting::EnterBookLater(CancellationToken ct) {
    // A panel closed during the wait opens nothing.
    co_await Delay(kEnterWait, ct);
    EnterBook();
}

// A repeated end event starts a second wait, so the flag is set before the hand-over and the later
// call returns here.
void BookDownWaiting::EnterBook() {
    if (isFirst || !currentData) return;
    isFirst = true;
    BookReadRulesModel::Instance().ReadBookClick(true, currentData, nullptr);
}

void BookDownWaiting::OnHideLoad(const EventParamsPtr& payload) {
    if (!IsThisBook(DictValue(payload, "bookCode"))) return;
    // Hidden without being downloaded: the download was cancelled or declined, so nothing
    // will ever end this wait.
    const std::string* downloaded = DictValue(payload, "downloaded");
    // The match is exact: "True" keeps the panel open for the download end to finish, while a
    // missing entry or another spelling closes it.
    if (!downloaded || *downloaded != "True") CloseUIDestroy();
}

void BookDownWaiting::OnFeedToRead(const EventParamsPtr&) { CloseUIDestroy(); }

// InitUI asks for the cover on opening; this asks again once the icon has been fetched. The empty
// check keeps a book without a cover address from matching an icon that has none either.
void BookDownWaiting::OnIconDownloaded(const EventParamsPtr& payload) {
    const auto* params = dynamic_cast<const IconDownLoadOverParams*>(payload.get());
    if (!params || !params->bookIcon || params->bookIcon->url != CoverUrl() || CoverUrl().empty()) return;
    LoadBookDataMgr::Instance().GetBookSprite(CoverUrl(), bookSpr.get());
}

}  // namespace folimo
