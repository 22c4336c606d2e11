/*
 * Sends the typed text to the server and shows the reply as book tiles or as an empty notice.
 * `SearchBtnClick` posts the text and `GetSearchLists` handles the reply, both replacing what was
 * shown and unlocking the clear button that the search had locked. The clear button's visibility
 * doubles as state: it follows whether there is text, and a reply that finds it hidden is dropped.
 * The search button is unlocked by a timer, not by the reply, so replies of two searches can
 * arrive one after the other.
 */
#include "home/search/SearchUI.h"

#include <memory>
#include <vector>

#include "framework/log/PicBookDebug.h"
#include "framework/records/PictureBooks.h"
#include "framework/ui/ClassExtent.h"
#include "home/second/BookTiles.h"
#include "net/api/URLConstants.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/request/BaseServerResponse.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "platform/json/Json.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Liveness.h"
#include "platform/runtime/Node.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "shell/analytics/AmplitudeUtil.h"
#include "shell/analytics/ExhibitionMgr.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(SearchUI);
FOLIMO_REGISTER_UI_ACTION(SearchUI, SearchBtnClick);
FOLIMO_REGISTER_UI_ACTION(SearchUI, ClearInputText);
FOLIMO_REGISTER_UI_ACTION(SearchUI, InputTextChange);
FOLIMO_REGISTER_UI_ACTION(SearchUI, InputClick);
FOLIMO_REGISTER_UI_ACTION(SearchUI, InputOnEndit);
FOLIMO_REGISTER_UI_ACTION(SearchUI, OnEndDrag);
FOLIMO_REGISTER_UI_ACTION(SearchUI, BackBtnClick);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<SearchUI>("SearchUI")
        .Field("inputField", &SearchUI::inputField)
        .Field("content", &SearchUI::content)
        .Field("scrollView", &SearchUI::scrollView)
        .Field("viewport", &SearchUI::viewport)
        .Field("empty", &SearchUI::empty)
        .Field("close", &SearchUI::close)
        .Field("search", &SearchUI::search);
    return true;
}();

constexpr double kLockSeconds = 1;
constexpr double kExhibitionSeconds = 1;
constexpr double kEditingY = 270;  // the input rises above the keyboard while it is tapped
}  // namespace

void SearchUI::Start() { InitView(); }

void SearchUI::InitView() {
    PlaceInput(0);
    // Set without notifying, so `InputTextChange` does not run; that is why the clear button is
    // hidden by hand below.
    if (inputField) inputField->SetTextWithoutNotify("");
    DestroyTiles();
    if (scrollView) scrollView->node()->SetActive(false);
    if (empty) empty->SetActive(false);
    if (close) close->node()->SetActive(false);
}

void SearchUI::SearchBtnClick() {
    // Locked for an empty text too; the timer started at the end runs on both paths and unlocks it
    // after a second.
    if (search) search->SetInteractable(false);
    const std::string text = inputField ? inputField->text() : "";
    if (!text.empty()) {
        AmplitudeUtil::Instance()->SetAmplitudeEvent(AmplitudeEventName::SearchSuccessfully);
        // Written by the JSON writer: a quote or backslash in the text stays inside the string.
        const std::string body = json::DumpCompact(json::Json{{"bookName", text}});
        // A reply that comes after the panel closed has nothing left to show.
        const CancellationToken open = Ct();
        // Two guards: the binding ties the reply to this object's life, since the lambda holds a
        // bare `this`, and the token covers a panel that has closed but still exists.
        auto answer = BindToLife(
            Liveness(),
            [this, open](const std::string& reply) {
                if (!open.IsCancellationRequested()) GetSearchLists(reply);
            },
            "search reply");
        NetWorkMgr::Instance()
            .SendDataByPost(body, std::string(URLConstants::GetSearchList), std::move(answer), UserMgr::Instance().Token(), "")
            .Forget();
        // Stays locked until the reply, so the text can't be cleared by button while its search
        // runs. `GetSearchLists` has to unlock it on every path.
        if (close) close->SetInteractable(false);
    }
    BtnclickLater(Ct()).Forget();
}

// Tied to the panel's token, so closing the panel cancels the wait.
Task<> SearchUI::BtnclickLater(CancellationToken ct) {
    co_await Delay(kLockSeconds, ct);
    Btnclick();
}

void SearchUI::Btnclick() {
    if (search) search->SetInteractable(true);
}

// Clearing leaves the panel as it opened.
void SearchUI::ClearInputText() { InitView(); }

void SearchUI::InputTextChange(std::string text) {
    if (close) close->node()->SetActive(!text.empty());
}

void SearchUI::InputClick() { PlaceInput(kEditingY); }

void SearchUI::InputOnEndit(std::string text) {
    // The input goes back down only when the text is empty and neither results nor the notice are
    // showing; otherwise it stays where it is.
    if (!text.empty() || Showing()) return;
    PlaceInput(0);
    if (inputField) inputField->SetTextWithoutNotify("");
}

void SearchUI::OnEndDrag() { ExhibitionLater(Ct()).Forget(); }

void SearchUI::BackBtnClick() { CloseUIDestroy(); }

void SearchUI::GetSearchLists(const std::string& reply) {
    // Done first, so a later reply replaces the earlier tiles instead of adding to them, and a
    // dropped or failed reply leaves none behind.
    DestroyTiles();
    if (!close || !close->node()->activeSelf()) {
        // The text was emptied while the search ran: its books are no longer asked for.
        if (close) close->SetInteractable(true);
        return;
    }
    const auto envelope = reply.empty() ? std::nullopt : json::ParseAs<BaseServerResponse>(reply);
    std::vector<std::shared_ptr<PictureBooks>> books;
    std::string why;
    // A 200 whose data is null counts as a search that found nothing, not as an error: `books`
    // stays empty and the notice shows. Data that can't be read as a list of books fails, with the
    // reason in `why`.
    const bool ok = envelope && envelope->code == 200 &&
                    (envelope->data.is_null() || json::ReadValue(envelope->data, books, why));
    if (!ok) {
        PicBookDebug::LogError("search: ", envelope ? "code " + std::to_string(envelope->code) : std::string("no envelope"),
                               why.empty() ? "" : " (" + why + ")");
    } else if (books.empty()) {
        if (scrollView) scrollView->node()->SetActive(false);
        if (empty) empty->SetActive(true);
    } else {
        if (scrollView) scrollView->node()->SetActive(true);
        if (empty) empty->SetActive(false);
        for (const auto& book : books) {
            // A null entry in the list is skipped; the other books still get their tiles.
            if (!book) continue;
            LoadBookDataMgr::Instance().SetSearchData(book);
            BookTiles::Create(book, std::string(kTilePage), content ? content->node() : nullptr, 1);
        }
        // The impressions are recorded a second after the tiles are made, by the same delayed path
        // a finished drag takes.
        ExhibitionLater(Ct()).Forget();
    }
    if (scrollView) scrollView->SetHorizontalNormalizedPosition(0);
    if (close) close->SetInteractable(true);
}

Task<> SearchUI::ExhibitionLater(CancellationToken ct) {
    co_await Delay(kExhibitionSeconds, ct);
    SendDataToExhibition();
}

void SearchUI::SendDataToExhibition() {
    ExhibitionMgr::Instance().SetExhibitionData(viewport.get(), content.get(), std::string(kExhibitionPage));
}

void SearchUI::DestroyTiles() {
    if (content) ClassExtent::DeleteAllChild(content->node());
}

// Sets the whole local position: x and z become 0, so only the height differs between resting (0)
// and editing (270).
void SearchUI::PlaceInput(double y) {
    if (inputField) inputField->node()->rectTransform().SetLocalPosition({0, y, 0});
}

// True while either the result row or the empty notice is active, which is to say after a search
// has been answered with books or with none.
bool SearchUI::Showing() const {
    return (scrollView && scrollView->node()->activeSelf()) || (empty && empty->activeSelf());
}

}  // namespace folimo
