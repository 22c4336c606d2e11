#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/ui/Ref.h"

namespace folimo {

class LoopListViewItem;
class RectTransform;
class ScrollRect;

// A virtualised list over a scroll view: only the cells in view exist, made on demand by
// the provider and reused as they scroll out. Cells share one size along the list. With an
// unbounded count (negative) the list scrolls without end in both directions, and with
// snapping on it settles with the cell nearest the snap point centred there, as a picker.
class LoopListView : public Component {
public:
    using ItemProvider = std::function<LoopListViewItem*(LoopListView&, int index)>;
    using SnapChanged = std::function<void(LoopListView&, LoopListViewItem&)>;

    LoopListView() = default;
    LoopListView(const LoopListView& other);

    Ref<ScrollRect> scrollRect;           // null: the scroll view on this node
    std::vector<Ref<Node>> itemTemplates;  // found by name; kept inactive
    double itemSpacing = 0;
    bool snapEnabled = false;
    double snapPivot = 0.5;  // where in the view the snap point is, 0 at the start
    SnapChanged onSnapNearestChanged;

    void InitListView(int itemCount, ItemProvider provider);
    void SetListItemCount(int itemCount, bool resetPos = true);
    int itemTotalCount() const { return count_; }
    // A cell from the template of that name: a reused one when one is free.
    LoopListViewItem* NewListViewItem(std::string_view templateName);
    // Asks the provider again for every cell in view.
    void RefreshAllShownItem();
    // Scrolls so that the cell's leading edge is offset pixels into the view.
    void MovePanelToItemIndex(int index, double offset);
    int shownItemCount() const { return static_cast<int>(shown_.size()); }
    LoopListViewItem* GetShownItemByItemIndex(int index) const;
    std::vector<LoopListViewItem*> ShownItems() const;
    int CurSnapNearestItemIndex() const { return snapNearest_; }
    void SetSnapTargetItemIndex(int index);

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    ScrollRect* scroll() const;
    RectTransform* content() const;
    int axis() const;
    double viewLength() const;
    double scrolled() const;
    void SetScrolled(double s);
    double MaxScroll() const;
    int NearestIndex() const;
    void UpdateShown();
    void Recycle(LoopListViewItem& item);
    void RecycleAll();
    void Place(LoopListViewItem& item, int index);
    void UpdateSnap();

    ItemProvider provider_;
    int count_ = 0;
    double itemLength_ = 0;
    std::map<int, Ref<LoopListViewItem>> shown_;
    std::map<std::string, std::vector<Ref<LoopListViewItem>>, std::less<>> pool_;
    int snapNearest_ = -1;
    bool hasSnapTarget_ = false;
    int snapTarget_ = 0;
    bool initialised_ = false;
};

}  // namespace folimo
