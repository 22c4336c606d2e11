/*
 * Carries out the deletion of downloaded books and takes in finished downloads. A deletion runs in
 * two halves: DeleteBooksBtnEvent locks the controls, removes files and records and posts the
 * codes, and DeleteBookEvent handles the answer, drops the tiles and asks for the page again.
 * deleteBook, isWaiting, IsUpdateing and controlsLocked_ carry the state from the first half to
 * the second, so they are set before the post. Both bus events are registered with the first page
 * and removed in OnDestroy.
 */
#include "home/mybooks/MyBooksScrollviewDownLoad.h"

#include <algorithm>
#include <utility>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "framework/log/PicBookDebug.h"
#include "framework/storage/LocalDataMgr.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "framework/ui/toast/ToastConstants.h"
#include "home/mybooks/MybooksLogic.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/Toggle.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/installer/QuarnBookDownloader.h"
#include "reading/tiles/MyBooksItem.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(MyBooksScrollviewDownLoad);
FOLIMO_REGISTER_UI_ACTION(MyBooksScrollviewDownLoad, DeleteBtnClick);
FOLIMO_REGISTER_UI_ACTION(MyBooksScrollviewDownLoad, SelectAllBtnEvent);

namespace {
// The lambda runs during static initialisation for its effect, the schema entry; the bool itself
// is not read.
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<MyBooksScrollviewDownLoad>("MyBooksScrollviewDownLoad")
        .Inherits<MyBooksScrollviewBase>("MyBooksScrollviewBase")
        .Field("selectAllBtn", &MyBooksScrollviewDownLoad::selectAllBtn)
        .Field("deleteBtn", &MyBooksScrollviewDownLoad::deleteBtn);
    return true;
}();

// Registering and unregistering both build their handles here, so the two always name the same
// method and object.
BrenvikEventHandle DeletedHandle(MyBooksScrollviewDownLoad* self) {
    return BrenvikEventHandle::Of<&MyBooksScrollviewDownLoad::DeleteBookEvent>(self);
}
BrenvikEventHandle DownloadedHandle(MyBooksScrollviewDownLoad* self) {
    return BrenvikEventHandle::Of<&MyBooksScrollviewDownLoad::AddbewDownLoad>(self);
}

// A tile without a toggle counts as not selected. This form suits RemoveTiles; the one below also
// takes an empty reference and suits the searches over books.
bool ToggleOn(const MyBooksItem& tile) { return tile.DelToggle && tile.DelToggle->isOn(); }
bool TileToggleOn(const Ref<MyBooksItem>& tile) { return tile && ToggleOn(*tile.get()); }
}  // namespace

void MyBooksScrollviewDownLoad::IniFirstPageData(std::shared_ptr<CommonPage> page) {
    MyBooksScrollviewBase::IniFirstPageData(std::move(page));
    // A first page can arrive more than once, from the panel's shared request or from a request of
    // this list. exchange returns the old value, so only the first arrival registers.
    if (std::exchange(eventIsRegister, true)) return;
    auto& bus = BrenvikEventManager::Instance();
    bus.RegisterEventMessage(BrenvikEventName::DeleteBookPostEvent, DeletedHandle(this));
    bus.RegisterEventMessage(BrenvikEventName::DownloadEnd, DownloadedHandle(this));
}

void MyBooksScrollviewDownLoad::OnDestroy() {
    // A list destroyed before its first page came has nothing to unregister.
    if (eventIsRegister) {
        auto& bus = BrenvikEventManager::Instance();
        bus.UnRegisterEventMessage(BrenvikEventName::DeleteBookPostEvent, DeletedHandle(this));
        bus.UnRegisterEventMessage(BrenvikEventName::DownloadEnd, DownloadedHandle(this));
        eventIsRegister = false;
    }
    MyBooksScrollviewBase::OnDestroy();
}

void MyBooksScrollviewDownLoad::DeleteBtnClick() {
    // The dialog can outlast this list, so the token is asked before anything of the list is used.
    const CommonToastTool::Action confirm = [this, alive = Liveness()] {
        if (alive.alive()) DeleteBooksBtnEvent();
    };
    CommonToastTool::OpenDoubleBtnTip(std::string(ToastConstants::ConfimDeleteBook), {}, confirm);
}

void MyBooksScrollviewDownLoad::SelectAllBtnEvent() {
    if (books.empty()) return;
    // With two of three tiles on, allOn is false and all three are turned on; the next tap finds
    // all three on and turns them off.
    const bool allOn = std::all_of(books.begin(), books.end(), TileToggleOn);
    // Each change reaches SetDeleteBtnState through its tile.
    for (const auto& tile : books)
        if (tile && tile->DelToggle) tile->DelToggle->SetIsOn(!allOn);
}

void MyBooksScrollviewDownLoad::SetDeleteBtnState() {
    if (!deleteBtn) return;
    // The lock outranks the toggles: a toggle change or showing the list again during a deletion
    // leaves the button off.
    deleteBtn->SetInteractable(!controlsLocked_ && std::any_of(books.begin(), books.end(), TileToggleOn));
}

void MyBooksScrollviewDownLoad::DeleteBooksBtnEvent() {
    // Checked before any file is touched: one update runs at a time, and without _logic the
    // deletion could not be reported.
    if (IsUpdateing || !_logic) return;
    // The selection is read again because the confirm dialog stood between the tap and this call.
    if (std::none_of(books.begin(), books.end(), TileToggleOn)) return;
    IsUpdateing = true;
    // Locking first keeps the selection as it is until the answer, when DeleteBookEvent again uses
    // the toggles to pick the tiles to remove.
    SetControlsInteractable(false);
    deleteBook.clear();
    for (const auto& tile : books) {
        if (!TileToggleOn(tile)) continue;
        // A selected tile that fails this check has no local removal, yet its code is still
        // reported.
        if (tile->IsLoadCheck()) DeleteBookLocalRes(*tile.get());
        deleteBook.push_back(tile);
    }
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::DeleteDownloadBooks);
    // Must be up before the post. PostRemoveDownload ends by sending DeleteBookPostEvent on
    // success and failure alike, and DeleteBookEvent leaves the tiles alone when this flag is
    // down.
    isWaiting = true;
    std::vector<std::string> codes;
    for (const auto& tile : deleteBook)
        if (tile) codes.push_back(CodeOf(*tile.get()));
    _logic->PostRemoveDownload(std::move(codes)).Forget();
}

void MyBooksScrollviewDownLoad::DeleteBookLocalRes(MyBooksItem& tile) {
    if (!tile.PicBook) return;
    const std::string code = CodeOf(tile);
    auto& records = LoadBookDataMgr::Instance().DownloadBooks;
    // Searched before RemoveData changes the list, because the folder name comes from the record.
    // A record without a code matches nothing.
    const auto record = std::find_if(records.begin(), records.end(),
                                     [&code](const DownLoadBook& r) { return r.bookCode == code; });
    if (tile.MadeByBrenvik()) {
        // The folder is the one this device recorded, never a name the server sends now;
        // RemoveBook takes only a name that is one safe path segment.
        const std::string folder = record != records.end() ? record->quarnName.value_or("") : "";
        if (folder.empty() || !QuarnBookDownloader::RemoveBook(folder))
            PicBookDebug::LogError("no book folder removed for ", code);
    } else if (BrenvikBook* controller = BrenvikBook::Instance()) {
        controller->CallSDKDeleteBook(code, tile.PicBook->bookName.value_or(""));
        controller->CallSDKGetMomory();
    }
    // The record goes whether or not a folder was removed, and the shortened list is then written
    // back.
    LocalDataMgr::Instance().RemoveData(records, code);
    LocalDataMgr::Instance().WriteDownLoadBookList(records);
}

void MyBooksScrollviewDownLoad::DeleteBookEvent(const EventParamsPtr& payload) {
    // Unlocking precedes the checks below, so the controls return on every outcome. It turns the
    // delete button on regardless of the toggles, and SetDeleteBtnState then corrects that.
    SetControlsInteractable(true);
    SetDeleteBtnState();
    for (const auto& tile : books)
        if (tile) tile->UpdateLoadMask();
    // Lowering the flag while reading it lets one deletion be handled once; without a deletion
    // under way only the tile marks are refreshed.
    if (!std::exchange(isWaiting, false)) return;
    // The cast yields null for a missing payload or one of another type, and both count as a
    // failed report.
    const auto* result = dynamic_cast<const CommonBoolDataEventParams*>(payload.get());
    if (!result || !result->boolData) {
        // The files stay removed and the toggles on: a second try sends only the report.
        IsUpdateing = false;
        return;
    }
    // Finds the lowest page among the deleted tiles, with 0 meaning none found yet: tiles of pages
    // 3, 2 and 4 give 3, then 2, then 2.
    std::int32_t page = 0;
    for (const auto& tile : deleteBook)
        if (tile) page = page == 0 ? tile->pageNum : std::min(page, tile->pageNum);
    deleteBook.clear();
    if (page == 0) {  // a reset took the tiles away meanwhile and owns the list now
        SetDeleteBtnState();
        return;
    }
    // A deletion moves later books to earlier pages, so tiles past the lowest touched page are
    // dropped too. With page 2, the tiles of pages 3 and 4 go, the unselected ones of pages 1 and
    // 2 stay, the end page becomes 2 and page 2 is asked for again.
    RemoveTiles(ToggleOn);
    RemoveTiles([page](const MyBooksItem& tile) { return tile.pageNum > page; });
    currentEndPageNum = page;
    _logic->TryupdatePageData(page, this).Forget();
    SetDeleteBtnState();
}

void MyBooksScrollviewDownLoad::SetControlsInteractable(bool on) {
    // Kept as a flag as well, since SetDeleteBtnState can run between locking and unlocking.
    controlsLocked_ = !on;
    if (selectAllBtn) selectAllBtn->SetInteractable(on);
    if (deleteBtn) deleteBtn->SetInteractable(on);
    for (const auto& tile : books)
        if (tile && tile->DelToggle) tile->DelToggle->SetInteractable(on);
}

void MyBooksScrollviewDownLoad::AddbewDownLoad(const EventParamsPtr& payload) {
    // With isNoneData set the whole list is reset instead of one tile being added.
    if (isNoneData) {
        ResetScrollView();
        return;
    }
    const auto* code = dynamic_cast<const CommonStringDataEventParams*>(payload.get());
    if (code && !code->strData.empty() && !HasTile(code->strData)) {
        AddNewDownload(code->strData).Forget();
        return;
    }
    UpdateBookShowState();
}

// The code is taken by value because the coroutine can outlast the event payload it came from.
Task<> MyBooksScrollviewDownLoad::AddNewDownload(std::string bookCode) {
    if (auto book = LoadBookDataMgr::Instance().FindBookData(bookCode)) {
        if (MyBooksItem* tile = co_await InstantiateBook(std::move(book), 1)) {
            // The new tile comes first among its siblings but last in books, so the order of books
            // is not the order on screen.
            tile->node()->SetAsFirstSibling();
            books.emplace_back(tile);
        }
    }
    // The download marks and the "new" badge of every tile follow.
    UpdateBookShowState();
}

}  // namespace folimo
