/*
 * Handles unliking in the favourites list. A press hides the tile's button and posts the request,
 * and UnlikeEvent deals with the outcome, finding the tile by book code. The IsUpdateing flag is
 * shared with the base class's paging, so the two do not overlap.
 */
#include "home/mybooks/MyBooksLikeView.h"

#include <algorithm>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/FeatureEventParams.h"
#include "home/mybooks/MybooksLogic.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "reading/tiles/MyBooksItem.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(MyBooksLikeView);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<MyBooksLikeView>("MyBooksLikeView").Inherits<MyBooksScrollviewBase>("MyBooksScrollviewBase");
    return true;
}();

// Registering and unregistering both build their handle here, so they name the same method and
// object.
BrenvikEventHandle UnlikeHandle(MyBooksLikeView* self) { return BrenvikEventHandle::Of<&MyBooksLikeView::UnlikeEvent>(self); }

void ShowLikeBtn(MyBooksItem& tile, bool on) {
    if (tile.likeBtn) tile.likeBtn->node()->SetActive(on);
}
}  // namespace

void MyBooksLikeView::Awake() {
    MyBooksScrollviewBase::Awake();
    BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::UnLikeEvent, UnlikeHandle(this));
}

void MyBooksLikeView::OnDestroy() {
    // The handle refers to this view, so it must go before the view does.
    BrenvikEventManager::Instance().UnRegisterEventMessage(BrenvikEventName::UnLikeEvent, UnlikeHandle(this));
    MyBooksScrollviewBase::OnDestroy();
}

void MyBooksLikeView::UnLikeBtnEvent(MyBooksItem* item) {
    if (IsUpdateing || !item || !_logic) return;
    IsUpdateing = true;
    ShowLikeBtn(*item, false);
    unLikeBook = item;
    _logic->PostRemoveLike(CodeOf(*item), {});
}

// Also heard when the book was unliked on the end-of-book page or in the player.
void MyBooksLikeView::UnlikeEvent(const EventParamsPtr& payload) {
    // A payload of another type leaves this null and the search at the end, so result is used
    // below only when a tile was found.
    const auto* result = dynamic_cast<const UnLikeEventData*>(payload.get());
    const auto found = result ? std::find_if(books.begin(), books.end(),
                                             [result](const Ref<MyBooksItem>& tile) {
                                                 return tile && CodeOf(*tile.get()) == result->unLikeBookCode;
                                             })
                              : books.end();
    if (found == books.end()) {
        IsUpdateing = false;
        return;
    }
    MyBooksItem& tile = *found->get();
    if (!result->success) {
        ShowLikeBtn(tile, true);
        IsUpdateing = false;
        return;
    }
    // The books behind it move up a place: later pages are dropped and its page asked for again.
    const std::int32_t page = tile.pageNum;
    // Copied before RemoveTiles, which destroys the tile that the reference points to.
    const std::string code = result->unLikeBookCode;
    // Unliking a book on page 2 of 3 removes its tile and all of page 3, and the end page becomes
    // 2. Page 2 is then fetched again: UpdatePageData adds only the book that moved up from page
    // 3, and the next scroll asks for page 3.
    RemoveTiles([page, &code](const MyBooksItem& t) { return t.pageNum > page || CodeOf(t) == code; });
    currentEndPageNum = page;
    if (_logic) _logic->TryupdatePageData(page, this).Forget();
}

}  // namespace folimo
