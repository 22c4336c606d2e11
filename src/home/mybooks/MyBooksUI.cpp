/*
 * Shows one of four book lists at a time and passes server data and reading or like events on to
 * them. InitUI sets up the lists, picks the favourites and registers for events before it asks for
 * data, because the first pages come back as the FillMyBooksFirstData event. A reading report only
 * raises updateReading; the reading list is reset later, when ReadOver arrives and the panel stays
 * open.
 */
#include "home/mybooks/MyBooksUI.h"

#include <array>
#include <memory>
#include <string_view>
#include <utility>

#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "framework/log/PicBookDebug.h"
#include "home/mybooks/CommonPage.h"
#include "home/mybooks/MyBooksDataList.h"
#include "home/mybooks/MyBooksLikeView.h"
#include "home/mybooks/MyBooksScrollviewDownLoad.h"
#include "home/mybooks/MyBooksTypeBtn.h"
#include "home/mybooks/MybooksLogic.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/PersistentCall.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(MyBooksUI);
FOLIMO_REGISTER_UI_ACTION(MyBooksUI, BackEvent);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<MyBooksUI>("MyBooksUI")
        .Field("likeScr", &MyBooksUI::likeScr)
        .Field("ReadingScr", &MyBooksUI::ReadingScr)
        .Field("ReadendScr", &MyBooksUI::ReadendScr)
        .Field("DownloadScr", &MyBooksUI::DownloadScr)
        .Field("typeBtns", &MyBooksUI::typeBtns);
    return true;
}();

using Handler = void (MyBooksUI::*)(const EventParamsPtr&);
// The method is a template argument because BrenvikEventHandle::Of takes it that way; the result
// pairs an event name with its handle.
template <Handler H>
std::pair<std::string_view, BrenvikEventHandle> On(std::string_view event, MyBooksUI* self) {
    return {event, BrenvikEventHandle::Of<H>(self)};
}
}  // namespace

void MyBooksUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    _logic = LogicMgr::Instance().GetLogicObjectByType<MybooksLogic>();
    // Filled before ChangeType, which walks this vector. Unset lists stay in it as empty
    // references, so each loop over it checks them.
    _scrollviews = {likeScr.get(), ReadingScr, ReadendScr, DownloadScr.get()};
    // currentScrollType starts as none, so this first call gets past the early return in
    // ChangeType.
    ChangeType(MyBooksDataCtrType::like);
    RegisterPanelEvents(true);
    if (!_logic) {
        PicBookDebug::LogError("My books opened without its module");
        return;
    }
    // Login raises this flag and an accepted upload lowers it, so later openings go straight to
    // the lists.
    const bool synchronise = _logic->NeedUpLocalDownRecord;
    for (const auto& list : _scrollviews)
        if (list) list->InitScrollView();
    if (!synchronise) {
        _logic->GetAllFirstData();
        return;
    }
    // This device's downloads reach the server before the lists are asked for.
    const MybooksLogic::Action firstPages = [logic = _logic, alive = Liveness()] {
        if (alive.alive()) logic->GetAllFirstData();
    };
    _logic->UpLocalDownRecord(firstPages).Forget();
}

void MyBooksUI::OnDestroy() {
    RegisterPanelEvents(false);
    UIBase::OnDestroy();
}

void MyBooksUI::RegisterPanelEvents(bool on) {
    // Makes a repeated call do nothing, such as the one from OnDestroy on a panel that was never
    // initialised.
    if (on == eventsRegistered_) return;
    eventsRegistered_ = on;
    auto& bus = BrenvikEventManager::Instance();
    // One table serves both directions, so an event added here is also removed on destruction.
    for (auto& [event, handle] : std::array{
             On<&MyBooksUI::UpdateOrCloseUI>(BrenvikEventName::ReadOver, this),
             On<&MyBooksUI::UpdateReadingBook>(BrenvikEventName::PostReadingOver, this),
             On<&MyBooksUI::UpdateLikebook>(BrenvikEventName::PostLikeOver, this),
             On<&MyBooksUI::FillFistData>(BrenvikEventName::FillMyBooksFirstData, this),
         }) {
        if (on)
            bus.RegisterEventMessage(event, std::move(handle));
        else
            bus.UnRegisterEventMessage(event, handle);
    }
}

void MyBooksUI::BackEvent() { CloseUIDestroy(); }

void MyBooksUI::ChangeType(MyBooksDataCtrType type) {
    // A tap on the tab already open neither hides nor shows a list again.
    if (type == currentScrollType) return;
    currentScrollType = type;
    for (const auto& list : _scrollviews) {
        if (!list) continue;
        if (list->scrollType == type)
            list->TryShowScrollview();
        else
            list->HideScrollview();
    }
    for (const auto& tab : typeBtns)
        if (tab) tab->SetSelected(tab->type == type);
}

void MyBooksUI::FillFistData(const EventParamsPtr& payload) {
    const auto* params = dynamic_cast<const CommonDataEventParams*>(payload.get());
    const auto* lists = params ? As<MyBooksDataList>(params->data) : nullptr;
    // A missing payload, one of another type or one without the lists leaves the panel as it is.
    if (!lists) return;
    // Each list receives its own copy of its page, since the payload is const here and other
    // listeners may read it.
    const auto hand = [](const Ref<MyBooksScrollviewBase>& list, const CommonPage& page) {
        if (list) list->IniFirstPageData(std::make_shared<CommonPage>(page));
    };
    hand(likeScr.get(), lists->userLikeBooks);
    hand(ReadingScr, lists->userReadingBooks);
    hand(ReadendScr, lists->userReadRecordBooks);
    hand(DownloadScr.get(), lists->userDownloadBooks);
}

void MyBooksUI::UpdateOrCloseUI(const EventParamsPtr& payload) {
    const auto* finished = dynamic_cast<const CommonBoolDataEventParams*>(payload.get());
    // A true value closes the panel, and nothing of it is used afterwards. A false or absent value
    // keeps it open and refreshes the lists.
    if (finished && finished->boolData) {
        CloseUIDestroy();
        return;
    }
    // The book just started shows in the reading list.
    if (std::exchange(updateReading, false) && ReadingScr) ReadingScr->ResetScrollView();
    for (const auto& list : _scrollviews)
        if (list) list->UpdateBookShowState();
}

// The reset waits for ReadOver, so the reading list is not rebuilt at the moment a reading starts.
void MyBooksUI::UpdateReadingBook(const EventParamsPtr&) { updateReading = true; }

// PostLikeOver is sent for a refused like as well, so the favourites are reset whatever the server
// answered.
void MyBooksUI::UpdateLikebook(const EventParamsPtr&) {
    if (likeScr) likeScr->ResetScrollView();
}

}  // namespace folimo
