/*
 * Builds the end-of-book page and keeps it current while it is open. InitUI records the finished
 * book, fills the count, cover and recommendations, and asks for the like state; events then
 * refresh the cover, the language and the reward chain. Impressions of the recommended tiles are
 * reported after a pause that each drag's end starts anew. Subscriptions made in
 * RegisterEventMessage are undone in UnRegisterEventMessage, and closing or destroying the page
 * cancels the greeting and the pending report.
 */
#include "engagement/settlement/SettlementPanel.h"

#include <string>
#include <utility>

#include "engagement/settlement/SettlementSteps.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/EventSubscriptions.h"
#include "framework/event/DownloadEventParams.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/resources/ResourcesMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "home/mybooks/MybooksLogic.h"
#include "framework/core/LogicMgr.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "framework/records/PictureBooks.h"
#include "net/cache/BookIcon.h"
#include "net/session/UserMgr.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "reading/state/RuningBehaviorStateMgr.h"
#include "reading/tiles/BookItemBase.h"
#include "shell/analytics/ExhibitionMgr.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(SettlementPanel);
// These four methods are reached as named UI actions, whereas return, read again and report get
// click listeners in RegisterEventMessage.
FOLIMO_REGISTER_UI_ACTION(SettlementPanel, LikeBtnClick);
FOLIMO_REGISTER_UI_ACTION(SettlementPanel, RemoveLikeBtnClick);
FOLIMO_REGISTER_UI_ACTION(SettlementPanel, ShareBtnClick);
FOLIMO_REGISTER_UI_ACTION(SettlementPanel, OnEndDrag);

namespace {
// A value that is not a string is reported through the layout context and leaves the font as it
// was.
void ReadFont(std::shared_ptr<Font>& font, const nlohmann::json& v, LayoutContext& ctx, const std::string& what) {
    if (!v.is_string()) return ctx.Fail(what + " must be an asset path");
    font = Resources::LoadFont(v.get<std::string>());
}

// The initializer runs during static initialization and exists for its side effect, describing the
// page's layout fields. The quoted keys are the names the layout uses, so changing one means
// changing the layout as well.
[[maybe_unused]] const bool schema = [] {
    using P = SettlementPanel;
    SchemaBuilder<P>("SettlementPanel")
        .Field("returnBut", &P::returnBut)
        .Field("bookNumText", &P::bookNumText)
        .Field("bookNumDes", &P::bookNumDes)
        .Field("bookObj", &P::bookObj)
        .Field("lookAgain", &P::lookAgain)
        .Field("viewReport", &P::viewReport)
        .Field("guid", &P::guid)
        .Field("guidTip", &P::guidTip)
        .Field("guidText_chinese", &P::guidText_chinese)
        .Field("guidText_english", &P::guidText_english)
        .Field("BookIcon", &P::BookIcon)
        .Field("content", &P::content)
        .Field("empty", &P::empty)
        .Field("guidParent", &P::guidParent)
        .Field("viewport", &P::viewport)
        .Field("book_like", &P::book_like)
        .Field("likeBtn", &P::likeBtn)
        .Field("removeLikeBtn", &P::removeLikeBtn)
        .Custom("enFont", [](P& c, const nlohmann::json& v, LayoutContext& ctx, const std::string& what) {
            ReadFont(c.enFont, v, ctx, what);
        })
        .Custom("chFont", [](P& c, const nlohmann::json& v, LayoutContext& ctx, const std::string& what) {
            ReadFont(c.chFont, v, ctx, what);
        });
    return true;
}();

constexpr int kWideCountDigits = 4;  // more digits than the fitted count box holds
constexpr double kWideCountWidth = 98;
constexpr double kTileScale = 1.2;
constexpr double kExhibitionWait = 1;

// One table serves both subscribing and unsubscribing, so a handler added here is also removed
// when the page goes.
constexpr EventSubscription<SettlementPanel> kEvents[] = {
    {BrenvikEventName::IconOneDownloadSuccess, &HandleOf<&SettlementPanel::IconDownSuccess>},
    {BrenvikEventName::FeedToRead, &HandleOf<&SettlementPanel::CloseUI>},
    {BrenvikEventName::CloseHeartAwardName, &HandleOf<&SettlementPanel::CloseHeartAwardName>},
    {BrenvikEventName::CloseAtlasGetUI, &HandleOf<&SettlementPanel::CloseAtlasGetUI>},
    {BrenvikEventName::CloseAndShowTip, &HandleOf<&SettlementPanel::CloseAndShowTip>},
    {BrenvikEventName::PostLoginOver, &HandleOf<&SettlementPanel::PostLoginOver>},
    {BrenvikEventName::LikeToSignSuc, &HandleOf<&SettlementPanel::LikeBookRecord>},
    {BrenvikEventName::UnLikeEvent, &HandleOf<&SettlementPanel::UnLikeBook>},
    {BrenvikEventName::CloseSignOrCreate, &HandleOf<&SettlementPanel::CloseSignOrCreate>},
};

LocalizeNotification::Listener LanguageHandle(SettlementPanel* page) {
    return LocalizeNotification::Listener::Of<&SettlementPanel::Changelan>(page);
}
}  // namespace

// Gives an empty code both when there is no book and when the book has no code.
std::string SettlementPanel::BookCode() const { return bookItemData ? bookItemData->bookCode.value_or("") : ""; }

void SettlementPanel::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    bookItemData = RuningBehaviorStateMgr::Instance().GetReadingBookData();
    if (bookItemData) {
        const std::string code = BookCode();
        // The count must be known before Changelan writes it further down; without a book it stays
        // 0.
        readNum = UserMgr::Instance().ReadEndBook(code, bookItemData->bookName.value_or(""));
        LoadBookDataMgr::Instance().GetBookSprite(bookItemData->coverUrl.value_or(""), BookIcon.get());
        // Twice: a page save still on its way from the reader would otherwise land after the first.
        UserMgr::Instance().DeleteBookRecord(code, 0);
        UserMgr::Instance().DeleteBookRecord(code, 500);
    }
    initView();
    Changelan();
    // The recommendations and the count work without a book, but there is no like state to ask
    // for.
    if (!bookItemData) return;
    if (auto* mybooks = LogicMgr::Instance().GetLogicObjectByType<MybooksLogic>()) {
        // The answer may arrive after the page is gone, so the callback tests the token before it
        // touches this.
        const LivenessToken life = Liveness();
        mybooks->GetBookLikeState(BookCode(), [this, life](bool liked) {
            if (life.alive()) SetBtnState(liked);
        });
    }
}

// Called once at start and again at each language change, so it rewrites the count, the unit word
// and the font together. In English, 0 and 1 give "book" and 2 gives "books".
void SettlementPanel::Changelan() {
    if (bookNumText) bookNumText->SetText(std::to_string(readNum));
    if (!bookNumDes) return;
    if (LocaliZationMgr::CurrentLanguage() != LanguageTypeVorn::English) {
        bookNumDes->SetText("本");
        if (chFont) bookNumDes->SetFont(chFont);
        return;
    }
    bookNumDes->SetText(readNum > 1 ? "books" : "book");
    if (enFont) bookNumDes->SetFont(enFont);
    // With 9999 the text has four digits and the fitter keeps sizing the box. With 12345 it has
    // five, so the fitter is switched off first, as it would otherwise go on setting the width
    // that is fixed here.
    if (bookNumText && std::to_string(readNum).size() > kWideCountDigits) {
        if (auto* fitter = bookNumText->node()->GetComponent<ContentSizeFitter>()) fitter->SetEnabled(false);
        RectTransform& rect = bookNumText->node()->rectTransform();
        rect.SetSizeDelta({kWideCountWidth, rect.sizeDelta().y});
    }
}

// With no recommendations the "empty" node is left as it is and no impressions are scheduled. If a
// tile cannot be made, those already added stay, but the loop and the first impression report are
// given up.
void SettlementPanel::initView() {
    recommends = LoadBookDataMgr::Instance().recommends;
    if (recommends.empty()) return;
    if (empty) empty->SetActive(false);
    for (const auto& book : recommends) {
        auto* tile = ResourcesMgr::Instance().CreateItem<BookItemBase>(UILayoutConstants::BookItem);
        if (!tile) {
            PicBookDebug::LogError("the recommended book tile could not be made");
            return;
        }
        tile->Init(book);
        tile->SetPage(std::string(kPage));
        Node* node = tile->node();
        node->SetParent(content.get(), false);
        node->rectTransform().SetLocalScale({kTileScale, kTileScale, kTileScale});
        node->rectTransform().SetLocalPosition({0, 0, 0});
    }
    // Treats the first display like a finished drag, so the tiles visible at the start are
    // reported without any scrolling.
    OnEndDrag();
}

// Cancelling the old source before making a new one leaves a single report pending. Drags that end
// at 0 s and 0.4 s therefore give one report, at about 1.4 s.
void SettlementPanel::OnEndDrag() {
    exhibition_.Cancel();
    exhibition_ = CancellationTokenSource{};
    SendExhibitionLater(exhibition_.Token()).Forget();
}

Task<> SettlementPanel::SendExhibitionLater(CancellationToken ct) {
    co_await Delay(kExhibitionWait, true, ct);
    // Delay knows only the token of this wait, so the page's own token is tested here as well
    // before its nodes are read.
    if (!ct.IsCancellationRequested() && !Ct().IsCancellationRequested()) SendDataToExhibition();
}

void SettlementPanel::SendDataToExhibition() {
    if (!viewport || !content) return;
    ExhibitionMgr::Instance().SetExhibitionData(&viewport->rectTransform(), &content->rectTransform(), std::string(kPage));
}

// The event can concern another book's icon, so the cover is set again only when the URLs match.
// An empty cover is turned away first, since it would equal the empty URL of some other icon.
void SettlementPanel::IconDownSuccess(const EventParamsPtr& obj) {
    auto* done = dynamic_cast<const IconDownLoadOverParams*>(obj.get());
    if (!done || !done->bookIcon || !bookItemData) return;
    const std::string cover = bookItemData->coverUrl.value_or("");
    if (cover.empty() || done->bookIcon->url != cover) return;
    LoadBookDataMgr::Instance().GetBookSprite(cover, BookIcon.get());
}

void SettlementPanel::CloseUI(const EventParamsPtr&) { CloseUIDestroy(); }

void SettlementPanel::RegisterEventMessage() {
    UIBase::RegisterEventMessage();
    Subscribe<SettlementPanel>(this, kEvents, true);
    LocaliZationMgr::OnLocalize().Add(LanguageHandle(this));
    if (Button* b = returnBut.get()) returnClick_ = b->onClick.AddListener([this] { BackHand(); });
    if (Button* b = lookAgain.get()) againClick_ = b->onClick.AddListener([this] { AgainHand(); });
    if (Button* b = viewReport.get()) reportClick_ = b->onClick.AddListener([this] { GotoReport(); });
}

// Mirrors RegisterEventMessage, then lets the current reward step drop its listeners. The step is
// null until InitLogic has run, hence the test.
void SettlementPanel::UnRegisterEventMessage() {
    UIBase::UnRegisterEventMessage();
    Subscribe<SettlementPanel>(this, kEvents, false);
    LocaliZationMgr::OnLocalize().Remove(LanguageHandle(this));
    if (Button* b = returnBut.get()) b->onClick.RemoveListener(returnClick_);
    if (Button* b = lookAgain.get()) b->onClick.RemoveListener(againClick_);
    if (Button* b = viewReport.get()) b->onClick.RemoveListener(reportClick_);
    returnClick_ = againClick_ = reportClick_ = 0;
    if (logic) logic->RemoveEvent();
}

void SettlementPanel::OnClose() {
    UIBase::OnClose();
    // Both coroutines work on this page's members, so their waits are cancelled as soon as it
    // closes.
    greeting_.Cancel();
    exhibition_.Cancel();
    if (logic) logic->Dispose();
}

void SettlementPanel::OnDestroy() {
    UIBase::OnDestroy();
    // Repeats the cancels so that destruction does not depend on OnClose having run before it.
    greeting_.Cancel();
    exhibition_.Cancel();
}

}  // namespace folimo
