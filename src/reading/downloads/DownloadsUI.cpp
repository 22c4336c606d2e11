/*
 * Builds the grid of downloaded books from LoadBookDataMgr's records and deletes the ones the user
 * ticks. CreatBook is the centre: showing the page, a DownloadEnd event and a finished delete all
 * run it, and it refills _downloadBooks, which the selection, sizing and delete code then read.
 * The storage texts arrive separately, as events. Awake has to load the tile layout before the
 * first rebuild, or the page shows its empty state even when there are records.
 */
#include "reading/downloads/DownloadsUI.h"

#include <algorithm>
#include <set>
#include <string>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/log/PicBookDebug.h"
#include "framework/resources/ResourceManager.h"
#include "framework/storage/LocalDataMgr.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "framework/ui/toast/ToastConstants.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/downloads/DownloadBookUI.h"
#include "reading/installer/QuarnBookDownloader.h"
#include "reading/tiles/BookEventPayload.h"
#include "shell/analytics/ExhibitionMgr.h"
#include "shell/app/BrenvikAppSetting.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(DownloadsUI);
FOLIMO_REGISTER_UI_ACTION(DownloadsUI, SlectAllClick);
FOLIMO_REGISTER_UI_ACTION(DownloadsUI, DeleteClick);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<DownloadsUI>("DownloadsUI")
        .Field("parent", &DownloadsUI::parent)
        .Field("selectAll", &DownloadsUI::selectAll)
        .Field("delete", &DownloadsUI::delete_)
        .Field("totalMemory", &DownloadsUI::totalMemory)
        .Field("surplusMemory", &DownloadsUI::surplusMemory)
        .Field("empty", &DownloadsUI::empty)
        .Field("download", &DownloadsUI::download)
        .Field("scrollview", &DownloadsUI::scrollview)
        .Field("viewport", &DownloadsUI::viewport);
    return true;
}();

struct DownloadsPageCell {
    DownloadsUI* instance = nullptr;
};

constexpr std::string_view kDragPage = "download";

using E = BrenvikEventName;

void SetActive(const Ref<Node>& node, bool on) {
    if (node) node->SetActive(on);
}

// A payload that carries no text leaves the label as it was.
void SetText(const Ref<Text>& text, const EventParamsPtr& payload) {
    const std::string* value = TextPayload(payload);
    if (text && value) text->SetText(*value);
}
}  // namespace

DownloadsUI* DownloadsUI::Instance() { return RuntimeStatic<DownloadsPageCell>::Get().instance; }

// The handlers are bound to this page, so OnDestroy has to take off the same three. One added here
// without its counterpart there would leave the bus calling a destroyed page.
void DownloadsUI::Awake() {
    RuntimeStatic<DownloadsPageCell>::Get().instance = this;
    auto& bus = BrenvikEventManager::Instance();
    bus.RegisterEventMessage(E::totalMemory, BrenvikEventHandle::Of<&DownloadsUI::TotalMemory>(this));
    bus.RegisterEventMessage(E::surplusMemory, BrenvikEventHandle::Of<&DownloadsUI::SurplusMemory>(this));
    bus.RegisterEventMessage(E::DownloadEnd, BrenvikEventHandle::Of<&DownloadsUI::CreateDownloadBook>(this));
    // Loaded once and kept for every rebuild. When it is null, CreatBook takes the same path as
    // for an empty record list.
    BookLayout = Resources::LoadLayout(BookLayoutPath);
    if (!BookLayout) PicBookDebug::LogError("the Downloads page has no tile layout");
}

void DownloadsUI::OnDestroy() {
    auto& bus = BrenvikEventManager::Instance();
    bus.UnRegisterEventMessage(E::totalMemory, BrenvikEventHandle::Of<&DownloadsUI::TotalMemory>(this));
    bus.UnRegisterEventMessage(E::surplusMemory, BrenvikEventHandle::Of<&DownloadsUI::SurplusMemory>(this));
    bus.UnRegisterEventMessage(E::DownloadEnd, BrenvikEventHandle::Of<&DownloadsUI::CreateDownloadBook>(this));
    // Cleared only by the page it names: if another page has run Awake in the meantime, the cell
    // is already that page's.
    if (Instance() == this) RuntimeStatic<DownloadsPageCell>::Get().instance = nullptr;
}

void DownloadsUI::OnEnable() {
    CreatBook();
    if (ScrollRect* list = scrollview.get()) list->SetVerticalNormalizedPosition(1);
    if (totalMemory) totalMemory->SetText("");
    if (surplusMemory) surplusMemory->SetText(BrenvikAppSetting::Instance().surplusMemory);
    // Only the free size is remembered between visits, so the host is asked every time; its
    // answer fills both texts.
    if (BrenvikBook* controller = BrenvikBook::Instance()) controller->CallSDKGetMomory();
}

void DownloadsUI::TotalMemory(const EventParamsPtr& payload) { SetText(totalMemory, payload); }

void DownloadsUI::SurplusMemory(const EventParamsPtr& payload) { SetText(surplusMemory, payload); }

void DownloadsUI::CreateDownloadBook(const EventParamsPtr&) { CreatBook(); }

void DownloadsUI::CreatBook() {
    const auto& records = LoadBookDataMgr::Instance().DownloadBooks;
    if (records.empty() || !BookLayout) {
        SetActive(download, false);
        SetActive(empty, true);
        // Hidden before the list is cleared, because the list is how the tiles are reached.
        for (const auto& tile : _downloadBooks)
            if (tile) tile->node()->SetActive(false);
        _downloadBooks.clear();
        CheckDeleteBtnState(false);
        return;
    }
    SetActive(download, true);
    SetActive(empty, false);
    // Selections follow their books: a download ending while books are selected puts the new
    // book first, and the delete must still take the books the user chose.
    std::set<std::string> selected;
    // Has to run before the tiles are bound again, since both the tick and the book code are read
    // from the tiles themselves.
    for (const auto& tile : _downloadBooks)
        if (tile && tile->IsSelected()) selected.insert(tile->bookCode);
    const int n = static_cast<int>(records.size());
    // The binding below relies on getting no more than n tiles, as it counts down from the last
    // record.
    const auto tiles = ResourceManager::Instance().CreatBook<DownloadBookUI>(*BookLayout, parent ? parent->node() : nullptr, n);
    _downloadBooks.clear();
    for (int i = 0; i < static_cast<int>(tiles.size()); ++i) {
        DownloadBookUI* tile = tiles[i];
        if (!tile) continue;
        // The records are walked backwards, so the last one comes first: with n = 3, tile 0 gets
        // records[2] and tile 2 gets records[0].
        tile->Bind(records[n - 1 - i]);
        if (Toggle* toggle = tile->SelectToggle()) {
            // Listeners go first, so a tile that already had one does not call back twice. The
            // tick is then restored silently, and the new listener hears only later changes.
            toggle->onValueChanged.RemoveAllListeners();
            toggle->SetIsOnWithoutNotify(selected.contains(tile->bookCode));
            toggle->onValueChanged.AddListener([this](bool on) { CheckDeleteBtnState(on); });
        }
        tile->node()->rectTransform().SetLocalPosition({0, 0, 0});
        // Null tiles were skipped, so a position here need not match one in the records; Delete
        // therefore finds records by book code.
        _downloadBooks.emplace_back(tile);
    }
    // Laid out before the impressions, so that they see where the tiles are now.
    SildLayout();
    RecordImpressions(ExhibitionMgr::MyBooksPage);
    CheckDeleteBtnState(false);
}

// Sizes the grid to its rows, rounding up: 7 tiles give (7 + 5 - 1) / 5 = 2 rows, 10 also give 2,
// and none gives 0. Each row counts one spacing, so with a spacing of 10 and a vertical padding of
// 20, two rows make (10 + 232) * 2 + 20 = 504. Without a grid layout on the parent nothing
// changes.
void DownloadsUI::SildLayout() {
    RectTransform* grid = parent.get();
    const auto* layout = grid ? grid->node()->GetComponent<GridLayoutGroup>() : nullptr;
    if (!layout) return;
    const auto tiles = static_cast<int>(_downloadBooks.size());
    const int rows = (tiles + kTilesPerRow - 1) / kTilesPerRow;
    grid->SetSizeDelta({kContentWidth, (layout->spacing.y + kTileHeight) * rows + layout->padding.vertical()});
    LayoutRebuilder::ForceRebuildLayoutImmediate(*grid);
}

bool DownloadsUI::AnySelected() const {
    return std::any_of(_downloadBooks.begin(), _downloadBooks.end(),
                       [](const Ref<DownloadBookUI>& tile) { return tile && tile->IsSelected(); });
}

// The argument is ignored and the whole selection is read again: unticking one of two selected
// books passes false, yet the button has to stay enabled.
void DownloadsUI::CheckDeleteBtnState(bool) {
    if (delete_) delete_->SetInteractable(AnySelected());
}

// Decides from the tiles rather than from isSelectAll, which goes stale when books are ticked one
// by one. With 2 of 3 ticked it ticks all three; with 3 of 3 it clears them; an empty list gives
// false.
void DownloadsUI::SlectAllClick() {
    const bool allSelected = std::all_of(_downloadBooks.begin(), _downloadBooks.end(),
                                         [](const Ref<DownloadBookUI>& tile) { return !tile || tile->IsSelected(); });
    isSelectAll = !allSelected && !_downloadBooks.empty();
    // Set silently, so the delete button is worked out once after the loop and not for each tile.
    for (const auto& tile : _downloadBooks)
        if (Toggle* toggle = tile ? tile->SelectToggle() : nullptr) toggle->SetIsOnWithoutNotify(isSelectAll);
    CheckDeleteBtnState(isSelectAll);
}

void DownloadsUI::DeleteClick() {
    if (!AnySelected()) return;
    // The page may be gone by the time the dialog is answered, so the callback holds a Ref and
    // tests it. Delete reads the selection at that moment, not as it was when the dialog opened.
    Ref<DownloadsUI> self(this);
    CommonToastTool::OpenDoubleBtnTip(std::string(ToastConstants::ConfimDeleteBook), nullptr, [self] {
        if (self) self->Delete();
    });
}

void DownloadsUI::Delete() {
    auto& records = LoadBookDataMgr::Instance().DownloadBooks;
    // Runs from the end because erasing shifts the later tiles down: after index 2 of 4 is erased,
    // the old index 3 sits at 2 and has already been handled.
    for (int i = static_cast<int>(_downloadBooks.size()) - 1; i >= 0; --i) {
        DownloadBookUI* tile = _downloadBooks[i].get();
        if (!tile || !tile->IsSelected()) continue;
        // Copied out before DestroyBook, since the record and the folder are removed after the
        // tile is destroyed.
        const std::string code = tile->bookCode;
        const std::string storyName = tile->quarnName;
        const bool ownMade = tile->MadeByBrenvik();
        tile->DestroyBook();
        LocalDataMgr::Instance().RemoveData(records, code);
        _downloadBooks.erase(_downloadBooks.begin() + i);
        // The story name came from the server: the installer deletes only a folder of its own.
        if (ownMade) QuarnBookDownloader::RemoveBook(storyName);
    }
    SildLayout();
    // Written once, after the whole loop, and before the event, so that listeners find the books
    // already gone from the list.
    LocalDataMgr::Instance().WriteDownLoadBookList(records);
    BrenvikEventManager::Instance().SendEventMessage(E::DeleteDownloadBooks);
    // The rebuild also switches to the empty state when the last book was deleted, and disables
    // the delete button.
    CreatBook();
}

// Recorded under a different page name than the impressions of a rebuild, which keeps the two
// apart.
void DownloadsUI::OnEndDrag() { RecordImpressions(kDragPage); }

void DownloadsUI::RecordImpressions(std::string_view page) {
    ExhibitionMgr::Instance().SetExhibitionData(viewport.get(), parent.get(), std::string(page));
}

}  // namespace folimo
