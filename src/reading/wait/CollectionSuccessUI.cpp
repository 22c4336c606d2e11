/*
 * Runs a short timed notice: a line of text appears, the book being read is reopened, and the
 * panel closes itself. InitUI starts one coroutine that holds the whole order, and the panel's
 * cancellation token ends it at whichever wait it has reached.
 */
#include "reading/wait/CollectionSuccessUI.h"

#include <memory>

#include "framework/localization/LocalizationText.h"
#include "framework/log/PicBookDebug.h"
#include "framework/records/PictureBooks.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/tasks/Awaiters.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/player/QuarnUtil.h"
#include "reading/state/RuningBehaviorStateMgr.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(CollectionSuccessUI);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<CollectionSuccessUI>("CollectionSuccessUI")
        .Field("des", &CollectionSuccessUI::des)
        .Field("successAni", &CollectionSuccessUI::successAni);
    return true;
}();
}  // namespace

void CollectionSuccessUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    // Hidden first, so the text appears only when ShowDes runs.
    if (des) des->node()->SetActive(false);
    Steps(Ct()).Forget();
}

Task<> CollectionSuccessUI::Steps(CancellationToken ct) {
    // Every step waits on the panel's token: a notice closed early reopens nothing.
    co_await Delay(kDesWait, ct);
    ShowDes();
    co_await Delay(kReadWait, ct);
    // With no book to return to this only logs a warning, and the notice still closes a second
    // later.
    GotoReadBook();
    co_await Delay(kCloseWait, ct);
    CloseUi();
}

void CollectionSuccessUI::ShowDes() {
    if (des) des->node()->SetActive(true);
}

// The book is looked up when the wait is over, not when the notice opens. Its kind picks the way
// back: QuarnUtil restores a book for which MadeByBrenvik() is true, and the controller starts the
// reader for the others.
void CollectionSuccessUI::GotoReadBook() {
    const std::shared_ptr<PictureBooks> book = RuningBehaviorStateMgr::Instance().GetReadingBookData();
    if (!book) {
        PicBookDebug::LogWarning("favourite notice: no book being read to go back to");
        return;
    }
    if (book->MadeByBrenvik()) {
        QuarnUtil::RestoreBook();
        return;
    }
    if (BrenvikBook* controller = BrenvikBook::Instance())
        controller->CallSDKStartMirelBookReader(book->bookName.value_or(""), book->bookCode.value_or(""), book);
}

void CollectionSuccessUI::CloseUi() { CloseUIDestroy(); }

}  // namespace folimo
