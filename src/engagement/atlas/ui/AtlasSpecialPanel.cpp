/*
 * Fills the grid with one cell per sticker of a category and, if one of them is the sticker
 * AtlasLogic holds as new, locks that cell again and starts a delayed sequence that scrolls to it
 * and unlocks it. Each fill begins by clearing the grid. The sequence stops when the page is
 * disabled or when its cell no longer exists, so it must test the cell after each wait.
 */
#include "engagement/atlas/ui/AtlasSpecialPanel.h"

#include "engagement/atlas/AtlasLogic.h"
#include "engagement/atlas/ui/AtlasItem.h"
#include "framework/core/LogicMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(AtlasSpecialPanel);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<AtlasSpecialPanel>("AtlasSpecialPanel")
        .Field("atlasContent", &AtlasSpecialPanel::atlasContent)
        .Field("scrollRect", &AtlasSpecialPanel::scrollRect);
    return true;
}();

// Near the start of the grid the pending sticker is in view already.
constexpr int kScrollFrom = 2;
}  // namespace

void AtlasSpecialPanel::Clear() {
    AtlasItemes.clear();
    if (atlasContent) ClassExtent::DeleteAllChild(atlasContent->node());
}

void AtlasSpecialPanel::OnDisable() {
    // A cancelled source stays cancelled, so a new one takes its place; otherwise the sequence
    // started by the next fill would be given a token that is already cancelled.
    away_.Cancel();
    away_ = CancellationTokenSource();
    Clear();
}

void AtlasSpecialPanel::FillAtlas(const ClassifyAtlas& category) {
    // Clearing comes before the checks, so a missing layout or content leaves an empty page and
    // not the previous category's stickers.
    Clear();
    const Node* layout = Resources::LoadLayout(UILayoutConstants::AtlasItemPath);
    if (!layout || !atlasContent) return;
    auto* atlas = LogicMgr::Instance().GetLogicObjectByType<AtlasLogic>();
    const auto pending = atlas ? atlas->GetNewAtlasResult() : nullptr;
    Ref<AtlasItem> pendingCell;
    int position = 0;
    for (const auto& group : category.classifyList) {
        if (!group.atlasList) continue;
        for (const auto& sticker : *group.atlasList) {
            if (!sticker) continue;
            Node* made = Node::Instantiate(*layout, atlasContent->node());
            auto* cell = made ? made->GetComponent<AtlasItem>() : nullptr;
            if (!cell) continue;
            made->rectTransform().SetLocalPosition({0, 0, 0});
            made->rectTransform().SetLocalScale({1, 1, 1});
            cell->InitAtlasItem(sticker, category);
            AtlasItemes.emplace_back(cell);
            if (pending && sticker->atlasId == pending->atlasId) {
                pendingCell = cell;
                // The size after the append is the cell's place counted from one among the cells
                // made; null groups, null stickers and failed instances do not shift it.
                position = static_cast<int>(AtlasItemes.size());
                cell->SetToNogetState();
            }
        }
    }
    if (!pendingCell) return;
    const int count = static_cast<int>(AtlasItemes.size());
    // Turns the place into an index from zero: the fifth of ten cells passes 5 <= 5 and gives 4.
    // The sixth gives -1, which fails the kScrollFrom test and leaves the scroll position as it
    // is.
    ShowPending(pendingCell, position <= count / 2 ? position - 1 : -1, away_.Token()).Forget();
}

Task<> AtlasSpecialPanel::ShowPending(Ref<AtlasItem> cell, int scrollIndex, CancellationToken ct) {
    co_await EndOfFrame(ct);
    // A refill replaces the cells: its own sequence shows the sticker.
    if (!cell) co_return;
    ScrollRect* scroll = scrollRect.get();
    if (scrollIndex > kScrollFrom && scroll && atlasContent) {
        RectTransform& content = *atlasContent.get();
        // The cells are new, so the layout is brought up to date before any width is read from it.
        LayoutRebuilder::ForceRebuildLayoutImmediate(content);
        const auto* grid = content.node()->GetComponent<GridLayoutGroup>();
        const double w = cell->node()->rectTransform().rect().width;
        const double s = grid ? grid->spacing.x : 0;
        const double C = LayoutUtility::GetPreferredWidth(content);
        const double V = scroll->node()->rectTransform().rect().width;
        // With ten columns of width 100 and spacing 20, C is 1180; in a view of 400, index 4 gives
        // (50 + 480 - 200) / 780, about 0.42.
        scroll->SetHorizontalNormalizedPosition(CentredPosition(w, s, C, V, scrollIndex));
    }
    co_await Delay(kUnlockWait, ct);
    if (!cell) co_return;
    cell->ShowGetAnimation(true);
    // The new sticker is forgotten only once its unlock has started. A sequence that ends earlier
    // leaves it pending, so a later fill can show it.
    if (auto* atlas = LogicMgr::Instance().GetLogicObjectByType<AtlasLogic>()) atlas->SetGetAtlasAsNull();
}

}  // namespace folimo
