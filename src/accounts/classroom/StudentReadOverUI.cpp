/*
 * Closes a reading session: it records the finished book with UserMgr, shows the resulting count
 * and the cover, and deletes the book's saved reading record. The book is fetched once in InitUI
 * and kept in bookItemData, which the cover event and the read-again button both rely on. The
 * cover is asked for when the page opens and again when a download event reports the same address,
 * so a picture that arrives late still gets in.
 */
#include "accounts/classroom/StudentReadOverUI.h"

#include <string>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/DownloadEventParams.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/records/PictureBooks.h"
#include "net/cache/BookIcon.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/session/UserMgr.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/Text.h"
#include "reading/controller/ReadAgain.h"
#include "reading/state/RuningBehaviorStateMgr.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(StudentReadOverUI);
FOLIMO_REGISTER_UI_ACTION(StudentReadOverUI, AgainHand);
FOLIMO_REGISTER_UI_ACTION(StudentReadOverUI, CloseBtnClick);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<StudentReadOverUI>("StudentReadOverUI")
        .Field("Bookimage", &StudentReadOverUI::Bookimage)
        .Field("ReadCountText", &StudentReadOverUI::ReadCountText)
        .Field("enFont", &StudentReadOverUI::enFont)
        .Field("zhFont", &StudentReadOverUI::zhFont);
    return true;
}();

constexpr int kRecordWaitMs = 500;

// Built the same way for registering and unregistering, so the removal matches the entry made for
// this page.
BrenvikEventHandle CoverHandle(StudentReadOverUI* page) {
    return BrenvikEventHandle::Of<&StudentReadOverUI::IconDownSuccess>(page);
}
}  // namespace

void StudentReadOverUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    bookItemData = RuningBehaviorStateMgr::Instance().GetReadingBookData();
    Text* count = ReadCountText.get();
    // With no current book there is nothing to record or delete, so the page shows a fixed English
    // count and stops; the later handlers test bookItemData for the same reason.
    if (!bookItemData) {
        if (count) count->SetText("1 book");
        return;
    }
    const std::string code = bookItemData->bookCode.value_or("");
    // Runs even when the count label is absent, since the call records the book as well as
    // returning the number to show.
    const int read = UserMgr::Instance().ReadEndBook(code, bookItemData->bookName.value_or(""));
    const bool english = LocaliZationMgr::CurrentLanguage() == LanguageTypeVorn::English;
    // English takes the plural only above one, so 1 gives "1 book" and 3 gives "3 books"; any
    // other language gives "3 本".
    const char* unit = english ? (read > 1 ? "books" : "book") : "本";
    if (count) {
        count->SetText(std::to_string(read) + " " + unit);
        // A font that is not set leaves the label with the one it has.
        if (const auto& font = english ? enFont : zhFont) count->SetFont(font);
    }
    LoadBookDataMgr::Instance().GetBookSprite(bookItemData->coverUrl.value_or(""), Bookimage.get());
    // Twice: a page save still on its way from the reader would otherwise land after the first.
    UserMgr::Instance().DeleteBookRecord(code, 0);
    UserMgr::Instance().DeleteBookRecord(code, kRecordWaitMs);
}

// The event is raised for other covers too, so it is matched by address against this page's book.
// Parameters of another type, or ones without an icon, are ignored.
void StudentReadOverUI::IconDownSuccess(const EventParamsPtr& params) {
    auto* done = dynamic_cast<const IconDownLoadOverParams*>(params.get());
    if (!done || !done->bookIcon || !bookItemData) return;
    const std::string cover = bookItemData->coverUrl.value_or("");
    // The empty test comes first because an icon with an empty address would otherwise match a
    // book that has no cover.
    if (cover.empty() || done->bookIcon->url != cover) return;
    LoadBookDataMgr::Instance().GetBookSprite(cover, Bookimage.get());
}

void StudentReadOverUI::AgainHand() {
    if (!bookItemData) return;
    // This local share keeps the book alive once the page, and bookItemData with it, is closed.
    // After CloseUIDestroy the method uses only the local and no member.
    const std::shared_ptr<PictureBooks> book = bookItemData;
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->ReadAgain(*book);
    CloseUIDestroy();
    ReadBookAgain(book);
}

void StudentReadOverUI::CloseBtnClick() { CloseUIDestroy(); }

void StudentReadOverUI::RegisterEventMessage() {
    UIBase::RegisterEventMessage();
    BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::IconOneDownloadSuccess, CoverHandle(this));
}

void StudentReadOverUI::UnRegisterEventMessage() {
    UIBase::UnRegisterEventMessage();
    BrenvikEventManager::Instance().UnRegisterEventMessage(BrenvikEventName::IconOneDownloadSuccess, CoverHandle(this));
}

}  // namespace folimo
