/*
 * Plays a list of adverts one after another in a big or small window, starting at a cursor kept on
 * BrenvikBook. InitUI copies the list and shows the advert at the cursor; when its time is up
 * DestoryUI moves on and starts the next delay, until the list runs out. A big window that reaches
 * its end opens the small one if that has adverts, otherwise MainUI's IfOpenSignUI is called. The
 * cursor has to be set before a window opens, because InitUI reads it.
 */
#include "home/adv/AdvWindowsUI.h"

#include <algorithm>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "home/buttons/HomeFunBtn.h"
#include "home/main/MainUI.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Object.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/PersistentCall.h"
#include "reading/controller/BrenvikBook.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(AdvWindowsUI);
FOLIMO_REGISTER_UI_ACTION(AdvWindowsUI, CloseBtnClick);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<AdvWindowsUI>("AdvWindowsUI")
        // "type" names the component itself in a layout.
        .Field("windowType", &AdvWindowsUI::type)
        .Field("HomeFunBtn", &AdvWindowsUI::HomeFunBtn);
    return true;
}();
}  // namespace

// Without a book nothing is stored, and InitUI then starts at 0.
void AdvWindowsUI::SetCursor(std::int32_t windowType, std::int32_t position) {
    if (BrenvikBook* book = BrenvikBook::Instance()) {
        book->popWindowType = windowType;
        book->popWindowIndex = position;
    }
}

double AdvWindowsUI::DisplaySeconds(const AdvListData& advert) {
    // A negative time counts as none: -5 gives 0, 8 gives 8.
    return static_cast<double>(std::max<std::int64_t>(advert.displayTime, 0));
}

void AdvWindowsUI::Open(std::int32_t windowType) {
    const LoadBookDataMgr& catalogue = LoadBookDataMgr::Instance();
    using C = UILayoutConstants;
    if (windowType == BigWindow)
        ClassExtent::openUI(nullptr, C::AdsForBigWindow, C::AdsForBigWindowName, MakeBox(catalogue.adsListForBig));
    else
        ClassExtent::openUI(nullptr, C::AdsForSmallWindow, C::AdsForSmallWindowName, MakeBox(catalogue.adsListForSmal));
}

void AdvWindowsUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    const BrenvikBook* book = BrenvikBook::Instance();
    index = book ? book->popWindowIndex : 0;
    const auto* adverts = As<std::vector<AdvListData>>(data);
    _advListData = adverts ? *adverts : std::vector<AdvListData>{};
    UIManager* manager = UIManager::Instance();
    _mainUi = manager ? dynamic_cast<MainUI*>(manager->FindUIByUiStack(UILayoutConstants::MainUIName)) : nullptr;
    const AdvListData* advert = Current();
    if (!advert) {
        // Nothing to show at this cursor: the end step, once the opening is over.
        EndNextFrame(Ct()).Forget();
        return;
    }
    InitView();
    NextAfter(DisplaySeconds(*advert), Ct()).Forget();
}

void AdvWindowsUI::RegisterEventMessage() {
    UIBase::RegisterEventMessage();
    BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::CloseAds,
                                                         BrenvikEventHandle::Of<&AdvWindowsUI::SetAdaData>(this));
}

void AdvWindowsUI::UnRegisterEventMessage() {
    UIBase::UnRegisterEventMessage();
    // Has to name the same event and method as the registration, or the panel would stay
    // subscribed.
    BrenvikEventManager::Instance().UnRegisterEventMessage(BrenvikEventName::CloseAds,
                                                           BrenvikEventHandle::Of<&AdvWindowsUI::SetAdaData>(this));
}

const AdvListData* AdvWindowsUI::Current() const {
    // An index equal to the size is normal here and means the list is finished. The pointer
    // returned is into _advListData and lasts until that list is replaced.
    if (index < 0 || index >= static_cast<std::int32_t>(_advListData.size())) return nullptr;
    return &_advListData[static_cast<std::size_t>(index)];
}

void AdvWindowsUI::InitView() {
    const AdvListData* advert = Current();
    if (!advert) return;
    _homeFunctionResult = MainUI::GetAdsSuspensionData(*advert);
    // Qualified because the member of the same name hides the class.
    if (folimo::HomeFunBtn* picture = HomeFunBtn.get()) picture->InitView(_homeFunctionResult, _mainUi.get());
}

Task<> AdvWindowsUI::NextAfter(double seconds, CancellationToken ct) {
    co_await Delay(seconds, ct);
    DestoryUI();
}

Task<> AdvWindowsUI::EndNextFrame(CancellationToken ct) {
    co_await NextFrame(ct);
    EndOfList();
}

void AdvWindowsUI::DestoryUI() {
    // With display times 5, 3 and 4 from index 0, this runs after 5, 8 and 12 seconds; the third
    // run makes index 3, finds no advert and ends the list.
    ++index;
    if (const AdvListData* advert = Current()) {
        NextAfter(DisplaySeconds(*advert), Ct()).Forget();
        InitView();
        return;
    }
    EndOfList();
}

void AdvWindowsUI::EndOfList() {
    // After a hand-over the IfOpenSignUI call is left to the small window, which cannot hand over
    // again and so makes it at its own end.
    if (!HandOverToSmall()) {
        // Past the end, so that the home screen's return to the top shows none of these again.
        SetCursor(type, static_cast<std::int32_t>(_advListData.size()));
        if (MainUI* home = _mainUi.get()) home->IfOpenSignUI(nullptr);
    }
    CloseUIDestroy();
}

bool AdvWindowsUI::HandOverToSmall() {
    if (type != BigWindow || LoadBookDataMgr::Instance().adsListForSmal.empty()) return false;
    // Set before Open, as the new panel takes its starting index from here.
    SetCursor(SmallWindow, 0);
    Open(SmallWindow);
    return true;
}

void AdvWindowsUI::CloseBtnClick() {
    if (!HandOverToSmall())
        if (MainUI* home = _mainUi.get()) home->IfOpenSignUI(nullptr);
    SetCursor(type, index + 1);
    CloseUIDestroy();
}

// Closing by event skips both the hand-over and IfOpenSignUI; it only leaves the cursor on the
// advert after this one.
void AdvWindowsUI::SetAdaData(const EventParamsPtr&) {
    SetCursor(type, index + 1);
    CloseUIDestroy();
}

}  // namespace folimo
