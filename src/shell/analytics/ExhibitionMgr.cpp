/*
 * Decides which list entries are on screen and calls their impression hook. SetExhibitionData
 * stores the list and page, then picks one of three tests by page name. Each test converts an
 * entry's position into the content's space, compares it with the visible range and skips entries
 * that lack the wanted component. The horizontal tests share BookWidth and read the stored page,
 * so both must be set before they run.
 */
#include "shell/analytics/ExhibitionMgr.h"

#include <optional>

#include "framework/log/PicBookDebug.h"
#include "framework/tools/AppInstance.h"
#include "home/main/MainUI.h"
#include "platform/ui/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "shell/analytics/IExhibitionItem.h"

namespace folimo {

namespace {
constexpr double kSmallTileWidth = 162;
// The camera round trip carries rounding noise; an entry exactly on an edge still counts.
constexpr double kEdge = 1e-6;

// The entry's position in content's own space: through the screen, as the two cameras see it.
std::optional<Vector2> PositionIn(const RectTransform& content, const RectTransform& entry) {
    // Projected with the main UI camera but converted back with Camera::main; an empty result
    // means the conversion failed, and callers then skip the entry.
    const Vector2 screen = Camera::WorldToScreenPoint(AppInstance::MainUICamera(), entry.position());
    Vector2 local;
    if (!Camera::ScreenPointToLocalPointInRectangle(content, screen, Camera::main(), local)) return std::nullopt;
    return local;
}

IExhibitionItem* ItemOf(const Node& node, IExhibitionItem::Kind kind) {
    // A node may carry several implementing components, so the kind decides; null when none has
    // it.
    for (IExhibitionItem* item : node.GetComponents<IExhibitionItem>())
        if (item->ExhibitionKind() == kind) return item;
    return nullptr;
}
}  // namespace

void ExhibitionMgr::SetExhibitionData(RectTransform* viewportRect, RectTransform* contentRect, std::string pageName) {
    // Stored before the null check, so a call without a list still replaces the earlier targets.
    viewport = viewportRect;
    content = contentRect;
    page = std::move(pageName);
    if (!viewportRect || !contentRect) {
        PicBookDebug::LogWarning("impressions: no list to test on ", page);
        return;
    }
    if (page == MyBooksPage)
        VerticalTest(*contentRect);
    else if (page == HomePage)
        HomeTest(*viewportRect, *contentRect);
    else
        HorizontalTest(*viewportRect, *contentRect);
}

void ExhibitionMgr::VerticalTest(const RectTransform& list) {
    const auto* scaler = list.node()->GetComponentInParent<CanvasScaler>();
    if (!scaler) {
        PicBookDebug::LogWarning("impressions: the list is on no scaled canvas");
        return;
    }
    const double height = scaler->referenceResolution.y;
    for (Node* child : list.node()->Children()) {
        IExhibitionItem* item = ItemOf(*child, IExhibitionItem::Kind::DownloadsEntry);
        if (!item) continue;
        const auto at = PositionIn(list, child->rectTransform());
        // With a reference height of 1000 and bookHeight 232, y from 0 to 768 passes, give or take
        // kEdge.
        if (at && at->y >= -kEdge && at->y + bookHeight <= height + kEdge) item->AddInfoToExition(std::string(MyBooksPage));
    }
}

void ExhibitionMgr::HomeTest(const RectTransform& view, const RectTransform& list) {
    MainUI* home = MainUI::Instance();
    if (!home) return;
    // A copy: a hook may change the home screen's lists.
    const auto tiles = home->AllBooksitem;
    // A tile's reference may be empty, so each is checked before it is used.
    for (const Ref<RectTransform>& tile : tiles)
        if (RectTransform* rect = tile.get()) TestHorizontally(view, list, *rect);
}

void ExhibitionMgr::HorizontalTest(const RectTransform& view, const RectTransform& list) {
    // Must precede the loop, since TestHorizontally reads the member.
    BookWidth = kSmallTileWidth;
    for (Node* child : list.node()->Children()) TestHorizontally(view, list, child->rectTransform());
}

void ExhibitionMgr::TestHorizontally(const RectTransform& view, const RectTransform& list, const RectTransform& tile) {
    IExhibitionItem* item = ItemOf(*tile.node(), IExhibitionItem::Kind::BookTile);
    if (!item) return;
    const auto at = PositionIn(list, tile);
    if (!at) return;
    // The content's anchored x adds the scroll offset: width 162, tile at 300 and content at -200
    // give 262, which passes in a view 1000 wide.
    const double right = BookWidth + at->x + list.anchoredPosition().x;
    if (right >= -kEdge && right <= view.rect().width + kEdge) item->AddInfoToExition(page);
}

}  // namespace folimo
