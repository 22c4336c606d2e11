// Opening an installed own-made book in the player panel.
#include <memory>
#include <string>

#include "framework/core/LogicMgr.h"
#include "framework/log/PicBookDebug.h"
#include "framework/records/PictureBooks.h"
#include "framework/resources/ResourcesMgr.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "home/mybooks/MybooksLogic.h"
#include "platform/files/Files.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/Runtime.h"
#include "reading/installer/QuarnBookDownloader.h"
#include "reading/player/QuarnUtil.h"
#include "reading/player/QuarnWebView.h"
#include "reading/state/RuningBehaviorStateMgr.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

namespace {
MybooksLogic* Mybooks() { return LogicMgr::Instance().GetLogicObjectByType<MybooksLogic>(); }

// Fills QuarnUtil first and creates the panel afterwards, because the page's start script is built
// from those fields. Runs only as the answer to the favourite question in EnterBook.
void OpenPlayer(const std::string& bookName, const std::string& bookCode, const std::string& storyName,
                const std::shared_ptr<PictureBooks>& book, bool isLike) {
    // Checked before anything changes, so a player that cannot open leaves the app as it was.
    const Node* layout = ResourcesMgr::Instance().LoadPanelObject(UILayoutConstants::QuarnPlayer);
    UIManager* manager = UIManager::Instance();
    if (!layout || !layout->GetComponent<QuarnWebView>() || !manager || !manager->canvasRoot) {
        PicBookDebug::LogError("the player of ", bookCode, " cannot open: no player layout or no canvas");
        return;
    }
    QuarnUtil& player = QuarnUtil::instance();
    player.favoriteStatus = isLike ? 1 : 0;
    // Set before the panel exists, since QuarnUtil::CurrentBook looks first at the book in this
    // state.
    RuningBehaviorStateMgr::Instance().ChangeState(BehaviorStatus::Reading, book);
    if (SoundManager* sound = SoundManager::Instance()) sound->StopBGM();
    // The book may be null here, as RestoreBook passes on whatever CurrentBook finds; the type is
    // then logged as "".
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance())
        analytics->StartReading(bookName, bookCode, book ? book->GetBookType() : "");
    // bookId holds the story name, not the book code. RestoreBook relies on this when it passes
    // bookId back to EnterBook as the story name.
    player.bookId = storyName;
    player.bookCode = bookCode;
    player.bookName = bookName;
    player.appVersion = Application::version();
    // The page is kept per book: code "b12" is looked up as "pageb12", and a book without an entry
    // starts at 0. StartScript hands the number to the page as window.jumpPage.
    player.startPage = PlayerPrefs::GetInt("page" + bookCode, 0);
    // A restored book's handler is still registered from the reading that started the sign-in.
    if (!player.needRestore) QuarnUtil::RegisterLoginOverInQuarn();
    // A player still open is marked before the new panel is made, since afterwards instance()
    // could name the new one.
    if (QuarnWebView* open = QuarnWebView::instance()) open->needDestroy = true;
    Node::Instantiate(*layout, manager->canvasRoot)->SetActive(true);
    CommonToastTool::OpenCloseStartWaitAnim(true);
    // Cleared last, because the registration above depends on it. From here on a sign-in event no
    // longer makes OnLoginOverInQuarn save a favourite.
    player.needRestore = false;
}
}  // namespace

// The entry for a book record: it posts the reading, then leaves the checks and the opening to the
// overload below.
void QuarnBookDownloader::EnterBook(const std::shared_ptr<PictureBooks>& book) {
    if (!book) {
        PicBookDebug::LogError("no book to open in the player");
        return;
    }
    const std::string code = book->bookCode.value_or("");
    // Nobody waits for this post and it has no callback, so its outcome does not hold up the
    // opening.
    if (MybooksLogic* mybooks = Mybooks()) mybooks->PostReadingBook(code, nullptr).Forget();
    EnterBook(book->bookName.value_or(""), code, book->storyName.value_or(""), book);
}

// Also called directly by QuarnUtil::RestoreBook, so a reopening after a sign-in does not post the
// reading a second time.
void QuarnBookDownloader::EnterBook(const std::string& bookName, const std::string& bookCode,
                                    const std::string& storyName, const std::shared_ptr<PictureBooks>& book) {
    // The story name is a folder the page reads from.
    if (!Files::IsSafeSegment(storyName)) {
        PicBookDebug::LogError("the book ", bookCode, " has no usable story name");
        return;
    }
    MybooksLogic* mybooks = Mybooks();
    if (!mybooks) {
        PicBookDebug::LogError("no My books module: the book ", bookCode, " does not open");
        return;
    }
    // The book opens once the favourite question is answered; an unanswered one leaves it closed.
    const auto answered = [bookName, bookCode, storyName, book](bool isLike) {
        OpenPlayer(bookName, bookCode, storyName, book, isLike);
    };
    // The callback owns copies of the three texts and a share of the book, so it still works if
    // the answer comes after this call has returned.
    mybooks->IsLike(bookCode, answered);
}

}  // namespace folimo
