/*
 * Keeps enough cells alive to cover the view and works from one number, the scroll distance along
 * the list, read from and written to the content's anchored position. InitListView has to come
 * first: it measures the cell length, anchors the content and sets the count. From then on
 * LateUpdate eases towards a snap goal, and UpdateShown puts cells that left the view into a pool
 * and asks the provider for the missing ones, which can take pooled cells back through
 * NewListViewItem.
 */
#include "platform/ui/LoopListView.h"

#include <cmath>

#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/Time.h"
#include "platform/ui/LoopListViewItem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(LoopListView);
FOLIMO_REGISTER_COMPONENT(LoopListViewItem);

namespace {
constexpr double kSnapSpeed = 10;        // of the distance left, per second
constexpr double kSnapStartVelocity = 50;  // px/s below which a flick is left to settle
}  // namespace

// Copies the settings only. Provider, count, callback and cells keep their defaults, so a copy
// shows nothing until its own InitListView.
LoopListView::LoopListView(const LoopListView& other)
    : Component(other),
      scrollRect(other.scrollRect),
      itemTemplates(other.itemTemplates),
      itemSpacing(other.itemSpacing),
      snapEnabled(other.snapEnabled),
      snapPivot(other.snapPivot) {}

ScrollRect* LoopListView::scroll() const {
    if (ScrollRect* s = scrollRect.get()) return s;
    return node() ? node()->GetComponent<ScrollRect>() : nullptr;
}

RectTransform* LoopListView::content() const {
    ScrollRect* s = scroll();
    return s ? s->content.get() : nullptr;
}

// Vertical only when the scroll view scrolls vertically and not horizontally; both, neither or no
// scroll view counts as horizontal (0).
int LoopListView::axis() const {
    ScrollRect* s = scroll();
    return s && s->vertical && !s->horizontal ? 1 : 0;
}

double LoopListView::viewLength() const {
    ScrollRect* s = scroll();
    return s ? s->ViewBounds().size()[axis()] : 0;
}

double LoopListView::scrolled() const {
    RectTransform* c = content();
    if (!c) return 0;
    // The content moves left or up as the list advances, so x is negated and y is not; forward is
    // positive either way.
    return axis() == 0 ? -c->anchoredPosition().x : c->anchoredPosition().y;
}

void LoopListView::SetScrolled(double s) {
    RectTransform* c = content();
    if (!c) return;
    Vector2 p = c->anchoredPosition();
    if (axis() == 0)
        p.x = -s;
    else
        p.y = s;
    c->SetAnchoredPosition(p);
}

double LoopListView::MaxScroll() const {
    // There is one gap fewer than cells: 10 cells of 100 with spacing 10 make 1090, so a view of
    // 300 can scroll 790.
    const double length = count_ * (itemLength_ + itemSpacing) - itemSpacing;
    return std::max(0.0, length - viewLength());
}

void LoopListView::InitListView(int itemCount, ItemProvider provider) {
    RecycleAll();
    provider_ = std::move(provider);
    ScrollRect* s = scroll();
    RectTransform* c = content();
    if (!s || !c) {
        PlatformLog::Error("LoopListView on " + (node() ? node()->Path() : std::string("?")) + " has no scroll view content");
        return;
    }
    itemLength_ = 0;
    for (const auto& t : itemTemplates)
        if (Node* n = t.get()) {
            n->SetActive(false);
            if (itemLength_ <= 0) itemLength_ = n->rectTransform().rect().size()[axis()];
        }
    // The content starts at the view's leading edge and grows along the list.
    if (axis() == 0) {
        c->SetAnchorMin({0, 0});
        c->SetAnchorMax({0, 1});
        c->SetPivot({0, 0.5});
    } else {
        c->SetAnchorMin({0, 1});
        c->SetAnchorMax({1, 1});
        c->SetPivot({0.5, 1});
    }
    // Set before the call below, which returns early on an uninitialised list.
    initialised_ = true;
    SetListItemCount(itemCount, true);
}

void LoopListView::SetListItemCount(int itemCount, bool resetPos) {
    count_ = itemCount;
    ScrollRect* s = scroll();
    RectTransform* c = content();
    if (!s || !c || !initialised_) return;
    if (count_ < 0) {
        s->movementType = ScrollRect::MovementType::Unrestricted;
    } else {
        const double length = std::max(0.0, count_ * (itemLength_ + itemSpacing) - itemSpacing);
        Vector2 size = c->sizeDelta();
        // InitListView made both anchors coincide along the axis, so sizeDelta is the length
        // itself here.
        size[axis()] = length;
        c->SetSizeDelta(size);
    }
    // All cells go back first, so the provider is asked afresh even for indices that stay in view.
    RecycleAll();
    if (resetPos) {
        s->StopMovement();
        SetScrolled(0);
    } else if (count_ >= 0) {
        SetScrolled(std::clamp(scrolled(), 0.0, MaxScroll()));
    }
    UpdateShown();
}

LoopListViewItem* LoopListView::NewListViewItem(std::string_view templateName) {
    if (auto it = pool_.find(templateName); it != pool_.end()) {
        while (!it->second.empty()) {
            LoopListViewItem* item = it->second.back().get();
            it->second.pop_back();
            if (item) return item;
        }
    }
    RectTransform* c = content();
    for (const auto& t : itemTemplates) {
        Node* n = t.get();
        if (!n || n->name() != templateName || !c) continue;
        Node* copy = Node::Instantiate(*n, c->node());
        if (!copy) return nullptr;
        auto* item = copy->GetOrAddComponent<LoopListViewItem>();
        item->itemPrefabName = std::string(templateName);
        item->isInitHandlerCalled = false;
        return item;
    }
    PlatformLog::Error("LoopListView: no item template named " + std::string(templateName));
    return nullptr;
}

// With length 100 and spacing 10, cell 3 has its leading edge at 330; a centred pivot puts x at
// 380, or y at -380. Pivot y is measured from the bottom, hence 1 - pivot y for the distance from
// the top. The cross-axis position is kept.
void LoopListView::Place(LoopListViewItem& item, int index) {
    item.itemIndex = index;
    Node* n = item.node();
    RectTransform& rt = n->rectTransform();
    const double lead = index * (itemLength_ + itemSpacing);
    if (axis() == 0) {
        rt.SetAnchorMin({0, 0.5});
        rt.SetAnchorMax({0, 0.5});
        rt.SetAnchoredPosition({lead + itemLength_ * rt.pivot().x, rt.anchoredPosition().y});
    } else {
        rt.SetAnchorMin({0.5, 1});
        rt.SetAnchorMax({0.5, 1});
        rt.SetAnchoredPosition({rt.anchoredPosition().x, -(lead + itemLength_ * (1 - rt.pivot().y))});
    }
    if (!n->activeSelf()) n->SetActive(true);
}

void LoopListView::Recycle(LoopListViewItem& item) {
    if (Node* n = item.node()) n->SetActive(false);
    pool_[item.itemPrefabName].emplace_back(&item);
}

void LoopListView::RecycleAll() {
    for (auto& [index, ref] : shown_)
        if (LoopListViewItem* item = ref.get()) Recycle(*item);
    shown_.clear();
}

void LoopListView::UpdateShown() {
    if (!provider_ || !initialised_ || itemLength_ <= 0) return;
    const double stride = itemLength_ + itemSpacing;
    const double s = scrolled();
    // Stride 110, scroll 220 and view 330 give cells 2 to 4; without the small subtraction, 550 /
    // 110 would add cell 5, which merely touches the edge. A plain cast would round negative
    // scrolls the wrong way: -50 has to give -1, not 0.
    int first = static_cast<int>(std::floor(s / stride));
    int last = static_cast<int>(std::floor((s + viewLength() - 1e-6) / stride));
    if (count_ >= 0) {
        first = std::max(first, 0);
        last = std::min(last, count_ - 1);
    }
    // Recycling comes before creation, so cells leaving the view can serve the ones entering it in
    // the same pass.
    for (auto it = shown_.begin(); it != shown_.end();) {
        LoopListViewItem* item = it->second.get();
        if (item && it->first >= first && it->first <= last) {
            ++it;
            continue;
        }
        if (item) Recycle(*item);
        it = shown_.erase(it);
    }
    for (int i = first; i <= last; ++i) {
        if (shown_.contains(i)) continue;
        LoopListViewItem* item = provider_(*this, i);
        // Nothing is recorded for such an index, so the provider is asked again on the next
        // update.
        if (!item || !item->node()) continue;  // the provider has no cell for this index
        Place(*item, i);
        shown_[i] = item;
    }
}

void LoopListView::RefreshAllShownItem() {
    RecycleAll();
    UpdateShown();
}

void LoopListView::MovePanelToItemIndex(int index, double offset) {
    if (ScrollRect* s = scroll()) s->StopMovement();
    // With stride 110, cell 3 at offset 20 scrolls to 310, unless the end of a bounded list is
    // nearer.
    double target = index * (itemLength_ + itemSpacing) - offset;
    if (count_ >= 0) target = std::clamp(target, 0.0, MaxScroll());
    hasSnapTarget_ = false;
    SetScrolled(target);
    UpdateShown();
}

LoopListViewItem* LoopListView::GetShownItemByItemIndex(int index) const {
    auto it = shown_.find(index);
    return it == shown_.end() ? nullptr : it->second.get();
}

std::vector<LoopListViewItem*> LoopListView::ShownItems() const {
    std::vector<LoopListViewItem*> out;
    for (const auto& [index, ref] : shown_)
        if (LoopListViewItem* item = ref.get()) out.push_back(item);
    return out;
}

int LoopListView::NearestIndex() const {
    const double stride = itemLength_ + itemSpacing;
    if (stride <= 0) return 0;
    // The inverse of the goal in UpdateSnap: scroll 220, view 330, a centred snap point and length
    // 100 give 335, and 335 / 110 rounds to cell 3.
    const double point = scrolled() + viewLength() * snapPivot - itemLength_ / 2;
    int i = static_cast<int>(std::lround(point / stride));
    if (count_ >= 0) i = std::clamp(i, 0, std::max(0, count_ - 1));
    return i;
}

void LoopListView::SetSnapTargetItemIndex(int index) {
    hasSnapTarget_ = true;
    snapTarget_ = count_ >= 0 ? std::clamp(index, 0, std::max(0, count_ - 1)) : index;
}

void LoopListView::UpdateSnap() {
    ScrollRect* s = scroll();
    if (!snapEnabled || !s || itemLength_ <= 0 || (count_ >= 0 && count_ == 0)) return;
    if (!s->dragging()) {
        const double speed = std::abs(s->velocity()[axis()]);
        if (hasSnapTarget_ || speed < kSnapStartVelocity) {
            const int target = hasSnapTarget_ ? snapTarget_ : NearestIndex();
            const double goal = target * (itemLength_ + itemSpacing) + itemLength_ / 2 - viewLength() * snapPivot;
            const double now = scrolled();
            // Covers a share of the remaining distance, a sixth of it in a frame of 1/60 s. The
            // cap at 1 keeps a frame longer than 0.1 s from overshooting.
            double next = now + (goal - now) * std::min(1.0, Time::unscaledDeltaTime() * kSnapSpeed);
            if (std::abs(goal - next) < 0.5) {
                next = goal;
                hasSnapTarget_ = false;
            }
            s->StopMovement();
            if (next != now) SetScrolled(next);
        }
    }
    const int nearest = NearestIndex();
    if (nearest == snapNearest_) return;
    // Stored before the callback runs, and UpdateShown first makes sure the cell has been
    // requested. If the provider has none, the change passes without a call and is not reported
    // later.
    snapNearest_ = nearest;
    UpdateShown();
    if (LoopListViewItem* item = GetShownItemByItemIndex(nearest); item && onSnapNearestChanged) onSnapNearestChanged(*this, *item);
}

void LoopListView::LateUpdate() {
    // Snapping moves the content, so the cells are matched to it afterwards.
    UpdateSnap();
    UpdateShown();
}

void LoopListView::OnDestroy() {
    provider_ = nullptr;
    onSnapNearestChanged = nullptr;
}

}  // namespace folimo
