// The end-of-book page's buttons: the like toggle, read again, the report, share and return.
#include <memory>
#include <string>

#include "accounts/login/CreatAccountLogic.h"
#include "accounts/settings/ToggleTitle.h"
#include "engagement/settlement/SettlementPanel.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/FeatureEventParams.h"
#include "framework/records/PictureBooks.h"
#include "framework/resources/AnimationManager.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "home/mybooks/MybooksLogic.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/session/UserMgr.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/Runtime.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/Button.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/controller/ReadAgain.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

namespace {
// How long, in seconds, the buttons stay locked after a like is taken back.
constexpr double kLikeButtonsLock = 1;

void Show(Node* node, bool shown) {
    if (node) node->SetActive(shown);
}
// A null node, or one without a Button, is passed over silently.
void SetInteractable(Node* node, bool on) {
    if (Button* button = node ? node->GetComponent<Button>() : nullptr) button->SetInteractable(on);
}
MybooksLogic* MyBooks() { return LogicMgr::Instance().GetLogicObjectByType<MybooksLogic>(); }
void Track(std::string_view event, std::string_view page) {
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->LikeBookRecord(event, page);
}
void BackHome() {
    if (UIManager* manager = UIManager::Instance()) manager->BackMainUI();
}
}  // namespace

// Shows exactly one of the two buttons. Only the not-liked state touches the heart, returning it
// to its looping idle.
void SettlementPanel::SetBtnState(bool liked) {
    Show(likeBtn.get(), !liked);
    Show(removeLikeBtn.get(), liked);
    if (liked || !book_like) return;
    // Listeners left from an earlier play would otherwise still be attached while idle loops.
    book_like->animationState().Complete.RemoveAllListeners();
    AnimationManager::Instance().PlaySkeleton(book_like.get(), "idle", true);
}

// An account user's like is posted at once. A guest is sent to sign up instead, and the flag makes
// LikeBookRecord post the like once the sign-in is reported.
void SettlementPanel::LikeBtnClick() {
    if (!bookItemData) return;
    if (!UserMgr::Instance().IsAccountUser()) {
        likeSentToSignUp_ = true;
        ClassExtent::openUI(this, UILayoutConstants::CreatAccountNewPath, UILayoutConstants::CreatAccountNewName);
        if (auto* accounts = LogicMgr::Instance().GetLogicObjectByType<CreatAccountLogic>())
            accounts->RegisterSource = std::string(AmplitudeEventName::RegisterSource5);
        return;
    }
    if (MybooksLogic* mybooks = MyBooks()) {
        const LivenessToken life = Liveness();
        mybooks->PostLikeBook(BookCode(), [this, life](bool ok) {
            if (life.alive()) LikeBookSuccess(ok);
        });
    }
    // Keeps a second tap from posting the same like again.
    SetInteractable(likeBtn.get(), false);
}

void SettlementPanel::LikeBookRecord(const EventParamsPtr&) {
    // Any sign-in says this; only the one this page's like led to may like the book.
    if (!likeSentToSignUp_ || !bookItemData) return;
    // Cleared before posting, so one tap on like leads to one post even if another sign-in is
    // reported later.
    likeSentToSignUp_ = false;
    if (MybooksLogic* mybooks = MyBooks()) {
        const LivenessToken life = Liveness();
        mybooks->PostLikeBook(BookCode(), [this, life](bool ok) {
            if (life.alive()) LikeBookSuccess(ok);
        });
    }
    // Makes LikeBookSuccess return home after this like instead of playing the heart on the page.
    isLogin = true;
}

// Shared end of both like paths. A failure only shows a toast; a success is tracked first, then
// either leads home after a sign-in or plays the heart and swaps the buttons.
void SettlementPanel::LikeBookSuccess(bool ok) {
    if (!ok) {
        CommonToastTool::ShowCommToastByKey("FAILED_TO_COLLECT");
        return;
    }
    Track(AmplitudeEventName::AddToFavorites, kPage);
    if (isLogin) {
        BackHome();
        return;
    }
    if (SkeletonGraphic* heart = book_like.get()) {
        Show(heart->node(), true);
        // The completion holds copies of the two references rather than this, so it does not need
        // the page when the animation ends.
        const Ref<Node> like = likeBtn, unlike = removeLikeBtn;
        const auto liked = [like, unlike] {
            Show(like.get(), false);
            Show(unlike.get(), true);
        };
        AnimationManager::Instance().PlaySkeleton(heart, "click", false, liked);
    } else {
        SetBtnState(true);
    }
    CommonToastTool::ShowCommToastByKey("SUCCESSFULLY_COLLECT");
}

// Posts without a callback, because the outcome comes back as an event that UnLikeBook handles.
// The heart is hidden at once, ahead of the answer.
void SettlementPanel::RemoveLikeBtnClick() {
    if (!bookItemData) return;
    if (book_like) book_like->node()->SetActive(false);
    if (MybooksLogic* mybooks = MyBooks()) mybooks->PostRemoveLike(BookCode(), {});
    SetInteractable(removeLikeBtn.get(), false);
    ResetBtnLater(Ct()).Forget();
}

// Unlocks by time and not by the server's answer, so a lost answer cannot keep the buttons locked.
Task<> SettlementPanel::ResetBtnLater(CancellationToken ct) {
    co_await Delay(kLikeButtonsLock, true, ct);
    ResetBtn();
}

void SettlementPanel::ResetBtn() {
    SetInteractable(likeBtn.get(), true);
    SetInteractable(removeLikeBtn.get(), true);
}

// A failed removal shows the book as liked again; toast and tracking are for a successful one
// only.
void SettlementPanel::UnLikeBook(const EventParamsPtr& obj) {
    auto* result = dynamic_cast<const UnLikeEventData*>(obj.get());
    if (!result) return;
    if (!result->success) {
        SetBtnState(true);
        return;
    }
    SetBtnState(false);
    CommonToastTool::ShowCommToastByKey("COLLECTION_CANCELLED");
    Track(AmplitudeEventName::DeleteFromFavorites, kPage);
}

void SettlementPanel::CloseSignOrCreate(const EventParamsPtr&) {
    // Leaving the sign-up ends the pending like, so a later sign-in for another reason does not
    // like this book.
    likeSentToSignUp_ = false;
    CommonToastTool::ShowCommToastByKey("FAILED_TO_COLLECT");
    Show(likeBtn.get(), true);
    SetInteractable(likeBtn.get(), true);
}

void SettlementPanel::AgainHand() {
    if (!bookItemData) return;
    // The local pointer keeps the book's record alive past the close, after which the page's
    // members should not be read.
    const std::shared_ptr<PictureBooks> book = bookItemData;
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->ReadAgain(*book);
    CloseUIDestroy();
    ReadBookAgain(book);
}

void SettlementPanel::GotoReport() {
    // Captures nothing and opens the settings with no owner, because going home may take this page
    // away. Home comes first so that the settings panel opens on top of it.
    const auto toReport = [] {
        BackHome();
        ClassExtent::openUI(nullptr, UILayoutConstants::SettingsPanelUIPath, UILayoutConstants::SettingsPanelUIName,
                            std::make_shared<ToggleTitle>(static_cast<int>(SettingTogTypes::Report)));
        if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->EnterViewReports(kPage);
    };
    CommonToastTool::OpenLockPanel(toReport);
}

void SettlementPanel::ShareBtnClick() {
    // Sent before the controller is looked up, so it counts taps on share and not completed
    // shares.
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->SetAmplitudeEvent(AmplitudeEventName::ShareSettlement);
    const std::string link = Runtime::Require().settings().GetString("settlement_share_link", "");
    if (BrenvikBook* controller = BrenvikBook::Instance()) controller->ShareUrl(link, "");
}

// Goes home only if this is still the current page; otherwise it just closes and leaves the other
// page in place.
void SettlementPanel::BackHand() {
    if (LoadBookDataMgr::Instance().CurrentPage == kPage) BackHome();
    CloseUIDestroy();
}

}  // namespace folimo
