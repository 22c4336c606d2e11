// The home screen's pop-ups after its first build, and the side adverts.
#include <algorithm>

#include "engagement/guide/GuideManager.h"
#include "engagement/sign/SignManager.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/FeatureEventParams.h"
#include "framework/storage/LocalDataMgr.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "home/adv/AdvWindowsUI.h"
#include "home/buttons/HomeFunBtn.h"
#include "home/liuzi/LiuziShowLogic.h"
#include "home/liuzi/LiwuHeLiuZi.h"
#include "home/main/MainUI.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "platform/runtime/Node.h"
#include "platform/tasks/Awaiters.h"
#include "reading/controller/BrenvikBook.h"
#include "shell/update/StartPlayTipLogic.h"

namespace folimo {

namespace {
// Seconds between ToaseCheck and the first look at the advert lists.
constexpr double kAdvertsAfterSeconds = 2.0;
constexpr std::string_view kSignRelation = "SignUIName";

// The lower bound is tested first, so callers may cast a position that passes to size_t. With
// three adverts 0 to 2 pass, while -1 and 3 do not; an empty list refuses every position.
bool Inside(std::int32_t position, const std::vector<AdvListData>& list) {
    return position >= 0 && position < static_cast<std::int32_t>(list.size());
}

// A window already up is never joined by a second one, whichever step asks.
bool AdvertWindowOpen() {
    // Without a manager no window counts as open.
    UIManager* manager = UIManager::Instance();
    return manager && (manager->CheckOpen(UILayoutConstants::AdsForBigWindowName) ||
                       manager->CheckOpen(UILayoutConstants::AdsForSmallWindowName));
}
}  // namespace

// Starts the chain: the gift gets its chance first, then ToaseCheck picks either the first-launch
// tip or the adverts. Neither of those is awaited, so this returns before they appear.
void MainUI::ShowWindow() {
    if (auto* path = LogicMgr::Instance().GetLogicObjectByType<LiuziShowLogic>()) path->OpenPath = 1;
    TryOpenLiwu();
    ToaseCheck();
}

void MainUI::TryOpenLiwu() {
    if (LiwuHeLiuZi* gift = mLiwuHeLiuZi.get()) gift->TryOpenLiwu();
}

void MainUI::CloseLiuzi() {
    if (LiwuHeLiuZi* gift = mLiwuHeLiuZi.get()) gift->CloseLiWu();
}

void MainUI::ToaseCheck() {
    // A first launch gets the tip instead of adverts; the return keeps initAdsData from being
    // scheduled on this path.
    if (LocalDataMgr::Instance().GetFirstOpenApp()) {
        ShowGuidTip();
        return;
    }
    InitAdsDataLater(Ct()).Forget();
}

void MainUI::ShowGuidTip() {
    if (auto* tips = LogicMgr::Instance().GetLogicObjectByType<StartPlayTipLogic>()) tips->ShowGuidTip().Forget();
}

Task<> MainUI::InitAdsDataLater(CancellationToken ct) {
    co_await Delay(kAdvertsAfterSeconds, ct);
    initAdsData();
}

void MainUI::initAdsData() {
    const LoadBookDataMgr& catalogue = LoadBookDataMgr::Instance();
    // An open window skips only the choice of window; the side adverts below are still considered.
    // Otherwise big adverts win over small ones, and the sign-in event goes out only when both
    // lists are empty.
    if (!AdvertWindowOpen()) {
        if (!catalogue.adsListForBig.empty()) {
            // The cursor is set before opening because Open takes no position.
            AdvWindowsUI::SetCursor(AdvWindowsUI::BigWindow, 0);
            AdvWindowsUI::Open(AdvWindowsUI::BigWindow);
        } else if (!catalogue.adsListForSmal.empty()) {
            AdvWindowsUI::SetCursor(AdvWindowsUI::SmallWindow, 0);
            AdvWindowsUI::Open(AdvWindowsUI::SmallWindow);
        } else {
            BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::OpenSign);
        }
    }
    // One rotation per panel, however often the chain runs.
    const auto& side = catalogue.adsListForSuspension;
    // The flag is raised only once there is an advert to show, so a run that finds an empty list
    // leaves a later run free to start. A second start would add another timer, and both would
    // advance advIndex.
    if (sideAdsStarted_ || !Inside(advIndex, side)) return;
    sideAdsStarted_ = true;
    const AdvListData& advert = side[static_cast<std::size_t>(advIndex)];
    ShowSideAdvert(advert);
    const LiwuHeLiuZi* gift = mLiwuHeLiuZi.get();
    const Node* giftBox = gift && gift->node()->childCount() > 0 ? gift->node()->Children().front() : nullptr;
    // activeInHierarchy also looks at the parents, so an active box under a hidden parent counts
    // as not shown.
    const bool giftShown = giftBox && giftBox->activeInHierarchy();
    // One side is shown: the left slot while the gift box is visible, otherwise the right. Both
    // were filled above, so only their visibility differs.
    ShowSideSlots(giftShown, !giftShown);
    ChangeAdsLater(AdvWindowsUI::DisplaySeconds(advert), Ct()).Forget();
}

HomeFunctionResult MainUI::GetAdsSuspensionData(const AdvListData& advert) {
    HomeFunctionResult result;
    result.id = advert.id;
    // ChangeAdsData later compares this name with the advert on display, so the two must stay the
    // same field.
    result.name = advert.advName;
    result.iconUrl = advert.picUrl;
    result.relationType = advert.jumpType;
    result.relationContent = advert.jumpUrl;
    result.relationContentAb = advert.jumpAbUrl;
    return result;
}

void MainUI::ShowSideAdvert(const AdvListData& advert) {
    for (const Ref<HomeFunBtn>& slot : {advLeft, advRight})
        if (HomeFunBtn* button = slot.get()) button->Init(GetAdsSuspensionData(advert), this);
}

void MainUI::ShowSideSlots(bool left, bool right) {
    if (HomeFunBtn* slot = advLeft.get()) slot->node()->SetActive(left);
    if (HomeFunBtn* slot = advRight.get()) slot->node()->SetActive(right);
}

bool MainUI::JudgeHasSign() const {
    return std::any_of(_mainData.homeFunctionList.begin(), _mainData.homeFunctionList.end(),
                       [](const HomeFunctionResult& f) { return f.relationContent == kSignRelation; });
}

// Opens the sign-in window only when the home functions include it and the book's setting is 1.
// Failing either, it passes the turn to the guides by sending OpenGuid.
void MainUI::IfOpenSignUI(const EventParamsPtr&) {
    const BrenvikBook* book = BrenvikBook::Instance();
    if (!JudgeHasSign() || !book || book->checkinPopupConfig != 1) {
        BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::OpenGuid);
        return;
    }
    const int status = SignManager::Instance().checkinStatus;
    // With the reward claimed the chain ends here; the guides wait for another "OpenGuid".
    if (status == 1 || status == 3) SignBtnClickEvent();
}

void MainUI::ShowGuid(const EventParamsPtr&) {
    if (openGuid) return;
    // Set before the guide starts, so an OpenGuid event arriving during StartGuide does not start
    // it again.
    openGuid = true;
    GuideManager::Instance().StartGuide();
}

// Resumes the advert windows at the stored position. With three big adverts, a stored 2 reopens
// the big window at the last one; a stored 3 lies outside, so the small window starts from 0 if it
// has adverts. A small position outside its list opens nothing.
void MainUI::showAdsWindow() {
    BrenvikBook* book = BrenvikBook::Instance();
    if (!book || AdvertWindowOpen()) return;
    const LoadBookDataMgr& catalogue = LoadBookDataMgr::Instance();
    // The windows store the position after the advert they stopped at, so it is taken as it stands.
    const std::int32_t next = book->popWindowIndex;
    if (book->popWindowType == AdvWindowsUI::SmallWindow) {
        if (Inside(next, catalogue.adsListForSmal)) {
            AdvWindowsUI::SetCursor(AdvWindowsUI::SmallWindow, next);
            AdvWindowsUI::Open(AdvWindowsUI::SmallWindow);
        }
    } else if (book->popWindowType == AdvWindowsUI::BigWindow) {
        if (Inside(next, catalogue.adsListForBig)) {
            AdvWindowsUI::SetCursor(AdvWindowsUI::BigWindow, next);
            AdvWindowsUI::Open(AdvWindowsUI::BigWindow);
        } else {
            AdvWindowsUI::SetCursor(AdvWindowsUI::SmallWindow, 0);
            if (!catalogue.adsListForSmal.empty()) AdvWindowsUI::Open(AdvWindowsUI::SmallWindow);
        }
    }
}

Task<> MainUI::ChangeAdsLater(double seconds, CancellationToken ct) {
    co_await Delay(seconds, ct);
    ChangeAds();
}

// Moves to the next side advert and schedules the one after, without wrapping round. With two
// adverts, index 0 becomes 1 and is shown; the next call makes it 2, hides both slots and
// schedules nothing, which ends the rotation.
void MainUI::ChangeAds() {
    ++advIndex;
    const auto& side = LoadBookDataMgr::Instance().adsListForSuspension;
    if (!Inside(advIndex, side)) {
        ShowSideSlots(false, false);
        return;
    }
    const AdvListData& advert = side[static_cast<std::size_t>(advIndex)];
    // Only the contents change here; the visible side stays as initAdsData chose it.
    ShowSideAdvert(advert);
    ChangeAdsLater(AdvWindowsUI::DisplaySeconds(advert), Ct()).Forget();
}

void MainUI::ChangeAdsData(const EventParamsPtr& payload) {
    const auto* taken = dynamic_cast<const HomeFunctionData*>(payload.get());
    if (!taken || !taken->homeFunction) return;
    const auto& side = LoadBookDataMgr::Instance().adsListForSuspension;
    // Only the advert now on display moves the rotation on; an entry with another name changes
    // nothing.
    if (Inside(advIndex, side) && side[static_cast<std::size_t>(advIndex)].advName == taken->homeFunction->name)
        ChangeAds();
}

}  // namespace folimo
