/*
 * Builds a list's tiles page by page and switches between scroll view and placeholder. The first
 * page comes in through IniFirstPageData, later ones through AddBookItem, and a page fetched again
 * through UpdatePageData; their books go to AppendTiles, which adds the finished tiles to the
 * list. IsUpdateing holds off paging meanwhile, and buildRun_ lets a reset outdate a build still
 * waiting for a frame. InitScrollView must come first, as it sets the module that paging and
 * resets need.
 */
#include "home/mybooks/MyBooksScrollviewBase.h"

#include <algorithm>
#include <utility>

#include "framework/core/LogicMgr.h"
#include "framework/log/PicBookDebug.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "home/mybooks/CommonPage.h"
#include "home/mybooks/MyBooksDataCtrTypeNames.h"
#include "home/mybooks/MyBooksUI.h"
#include "home/mybooks/MybookNonePanel.h"
#include "home/mybooks/MybooksLogic.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "reading/tiles/MyBooksItem.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(MyBooksScrollviewBase);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<MyBooksScrollviewBase>("MyBooksScrollviewBase")
        .Enum("scrollType", &MyBooksScrollviewBase::scrollType, kMyBooksDataCtrTypeNames)
        .Field("scrollRect", &MyBooksScrollviewBase::scrollRect)
        .Field("booksUI", &MyBooksScrollviewBase::booksUI)
        .Field("NonePanel", &MyBooksScrollviewBase::NonePanel);
    return true;
}();
}  // namespace

// A tile without a book and a book without a code both give "", so they compare as equal.
std::string MyBooksScrollviewBase::CodeOf(const MyBooksItem& tile) {
    return tile.PicBook ? tile.PicBook->bookCode.value_or("") : "";
}

void MyBooksScrollviewBase::InitScrollView() {
    _logic = LogicMgr::Instance().GetLogicObjectByType<MybooksLogic>();
    IsUpdateing = true;
    if (ScrollRect* view = scrollRect.get(); view && scrollListener_ == 0)
        scrollListener_ = view->onValueChanged.AddListener([this](Vector2 position) { OnValueChangeEvent(position); });
}

void MyBooksScrollviewBase::OnDestroy() {
    // The listener captures this view, so it is removed before the view goes.
    if (ScrollRect* view = scrollRect.get()) view->onValueChanged.RemoveListener(scrollListener_);
    scrollListener_ = 0;
}

void MyBooksScrollviewBase::ResetScrollView() {
    currentEndPageNum = 1;
    // A build waiting for a frame sees the new number and stops, so its tiles never enter the
    // emptied list.
    ++buildRun_;
    books.clear();
    ClassExtent::DeleteAllChild(Content());
    isNoneData = false;
    // Until the first page arrives, this keeps TryShowScrollview from showing the placeholder.
    isInit = false;
    IsUpdateing = true;
    if (_logic) _logic->TryGetFirstPageData(this).Forget();
}

void MyBooksScrollviewBase::IniFirstPageData(std::shared_ptr<CommonPage> page) {
    isInit = true;
    if (!page || page->list.empty()) {
        isNoneData = true;
        IsUpdateing = false;  // handled: nothing is being fetched or built any more
        TryShowScrollview();
        return;
    }
    if (isNoneData) {
        TryShowScrollview();
        return;
    }
    FillFirstPage(std::move(page)).Forget();
}

Task<> MyBooksScrollviewBase::FillFirstPage(std::shared_ptr<CommonPage> page) {
    co_await AppendTiles(std::move(page->list), 1, 1);
    TryShowScrollview();
}

void MyBooksScrollviewBase::AddBookItem(std::shared_ptr<CommonPage> page) {
    if (!page) {
        // Asked again at the next scroll: the counter goes back to the last page received.
        currentEndPageNum = std::max(1, currentEndPageNum - 1);
        IsUpdateing = false;
        return;
    }
    auto list = std::move(page->list);
    // The reading lists may show a book twice; the favourites and downloads may not.
    if (scrollType == MyBooksDataCtrType::like || scrollType == MyBooksDataCtrType::download)
        std::erase_if(list, [this](const auto& book) { return HasTile(book->bookCode.value_or("")); });
    AppendTiles(std::move(list), page->pageNum, page->pageNum).Forget();
}

void MyBooksScrollviewBase::UpdatePageData(std::shared_ptr<CommonPage> page) {
    if (!page) {
        IsUpdateing = false;
        return;
    }
    // No pages at all means the list has become empty, for example after its only favourite was
    // removed.
    if (page->totalPage < 1) {
        isNoneData = true;
        IsUpdateing = false;
        TryShowScrollview();
        return;
    }
    auto list = std::move(page->list);
    // Tiles still shown are kept. If nine of ten books on the page have one, only the tenth is
    // built, and it goes to the end of the row.
    std::erase_if(list, [this](const auto& book) { return HasTile(book->bookCode.value_or("")); });
    AppendTiles(std::move(list), page->pageNum, std::nullopt).Forget();
}

Task<> MyBooksScrollviewBase::AppendTiles(std::vector<std::shared_ptr<PictureBooks>> list, std::int32_t pageNum,
                                          std::optional<std::int32_t> endPageNum) {
    // Taken before the wait, so a reset during the build shows as a difference afterwards.
    const std::uint64_t run = buildRun_;
    const auto tiles = co_await CreatBookItem(std::move(list), pageNum);
    if (run != buildRun_) co_return;  // a reset replaced these tiles and owns the list's state now
    for (MyBooksItem* tile : tiles) books.emplace_back(tile);
    // A page fetched again passes no number, so the paging position stays where the caller put it.
    if (endPageNum) currentEndPageNum = *endPageNum;
    IsUpdateing = false;
    if (isNoneData && !tiles.empty()) {
        isNoneData = false;
        TryShowScrollview();
    }
}

Task<std::vector<MyBooksItem*>> MyBooksScrollviewBase::CreatBookItem(std::vector<std::shared_ptr<PictureBooks>> list,
                                                                     std::int32_t pageNum) {
    const std::uint64_t run = buildRun_;
    // Held as references because a tile may be destroyed while later ones are built; those gone by
    // the end are left out.
    std::vector<Ref<MyBooksItem>> made;
    for (const auto& book : list) {
        if (run != buildRun_) break;
        if (MyBooksItem* tile = co_await InstantiateBook(book, pageNum)) made.emplace_back(tile);
    }
    std::vector<MyBooksItem*> tiles;
    for (const auto& tile : made)
        if (tile) tiles.push_back(tile.get());
    co_return tiles;
}

Task<MyBooksItem*> MyBooksScrollviewBase::InstantiateBook(std::shared_ptr<PictureBooks> book, std::int32_t pageNum) {
    const Node* layout = Resources::LoadLayout(UILayoutConstants::MyBooksBookItem);
    // The tile is made directly under the content node, so a reset during the frame wait deletes
    // it with the other children.
    Node* content = Content();
    Node* made = layout && content ? Node::Instantiate(*layout, content) : nullptr;
    const Ref<MyBooksItem> tile = made ? made->GetComponent<MyBooksItem>() : nullptr;
    if (!tile) {
        PicBookDebug::LogError("a My books tile could not be made");
        co_return nullptr;
    }
    // One tile a frame, so a page never makes a long frame.
    co_await EndOfFrame(destroyCancellationToken());
    if (!tile) co_return nullptr;  // a reset took it away meanwhile
    tile->node()->rectTransform().SetLocalScale({1, 1, 1});
    tile->InitWithPicBook(std::move(book), pageNum, scrollType, this);
    co_return tile.get();
}

void MyBooksScrollviewBase::OnValueChangeEvent(Vector2 position) {
    if (currentEndPageNum == 0 || !_logic) return;
    // With three pages and the end at 1, a position of 0.85 asks for page 2, while exactly 0.8
    // does not. Once the end page is 3, scrolling asks for nothing more.
    if (currentEndPageNum >= _logic->TotalPageNum(scrollType)) return;
    if (IsUpdateing || !(position.x > kPagingPosition)) return;
    // Set before the request, because scroll events keep coming and each would ask for another
    // page.
    IsUpdateing = true;
    ++currentEndPageNum;
    _logic->TryGetPageByNum(this, currentEndPageNum).Forget();
}

void MyBooksScrollviewBase::TryShowScrollview() {
    const MyBooksUI* panel = booksUI.get();
    // A list that is not on screen changes nothing, so an answer arriving late cannot cover the
    // list being viewed.
    if (!panel || panel->currentScrollType != scrollType) return;
    MybookNonePanel* placeholder = NonePanel.get();
    if (isNoneData && isInit) {
        if (placeholder) scrollType == MyBooksDataCtrType::like ? placeholder->ShowLike() : placeholder->ShowNor();
        HideScrollview();
        return;
    }
    if (scrollRect) scrollRect->node()->SetActive(true);
    if (placeholder) placeholder->Hide();
    OnScrollviewShown();
}

void MyBooksScrollviewBase::HideScrollview() {
    if (scrollRect) scrollRect->node()->SetActive(false);
}

void MyBooksScrollviewBase::UpdateBookShowState() {
    for (const auto& tile : books)
        if (tile) tile->InitView();
}

void MyBooksScrollviewBase::UnLikeBtnEvent(MyBooksItem*) {}

bool MyBooksScrollviewBase::HasTile(const std::string& bookCode) const {
    return std::any_of(books.begin(), books.end(),
                       [&bookCode](const Ref<MyBooksItem>& tile) { return tile && CodeOf(*tile.get()) == bookCode; });
}

void MyBooksScrollviewBase::RemoveTiles(const std::function<bool(const MyBooksItem&)>& matches) {
    // Runs from the back so that erasing does not shift the entries still to be visited. Entries
    // whose tile is already gone are erased too, without being tested.
    for (auto i = books.size(); i-- > 0;) {
        MyBooksItem* tile = books[i].get();
        if (tile && !matches(*tile)) continue;
        if (tile) Node::Destroy(tile->node());
        books.erase(books.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Null when the scroll view or its content is unset; InstantiateBook then logs an error and the
// book gets no tile.
Node* MyBooksScrollviewBase::Content() const {
    const ScrollRect* view = scrollRect.get();
    RectTransform* content = view ? view->content.get() : nullptr;
    return content ? content->node() : nullptr;
}

}  // namespace folimo
