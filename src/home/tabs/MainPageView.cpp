/*
 * Moves the home screen's scroll view between categories by turning card widths into normalized
 * scroll positions, one start and one end per category. InitViewPagePoint waits, measures and
 * starts the first move; GotoPageStart and GotoPageEnd set _targetMovePoint and clear _stopMove,
 * and Update glides there. While _stopMove is true, OnValueChanged holds the position between the
 * current category's points and records which edge was reached; the next drag uses that to decide
 * whether it may leave. _curPage indexes both point lists, so it is checked against them before
 * use.
 */
#include "home/tabs/MainPageView.h"

#include <cmath>

#include "home/cards/PageBase.h"
#include "home/main/MainUI.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(MainPageView);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<MainPageView>("MainPageView").Field("_scrollRect", &MainPageView::_scrollRect);
    return true;
}();

// Lets the cards take their final sizes before the points are measured.
constexpr double kSettleSeconds = 0.5;
constexpr float kArrived = 0.0001f;
}  // namespace

void MainPageView::Awake() {
    if (!_scrollRect) _scrollRect = node()->GetComponent<ScrollRect>();
    if (ScrollRect* scroll = _scrollRect.get()) {
        if (RectTransform* content = scroll->content.get()) LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
        scroll->onValueChanged.AddListener([this](Vector2 position) { OnValueChanged(position); });
    }
}

// The code after the wait uses this object, so a wait still pending must not outlive it.
void MainPageView::OnDestroy() { pointsWait_.Cancel(); }

Task<> MainPageView::InitViewPagePoint(MainUI* mainUi, int gotoPageIndex) {
    _mainUi = mainUi;
    // A second call within the half second drops the first wait, so the latest measurement and its
    // target page take effect.
    pointsWait_.Cancel();
    pointsWait_ = CancellationTokenSource();
    co_await Delay(kSettleSeconds, pointsWait_.Token());
    ComputePoints();
    if (!_pageChildren.empty()) GotoPageStart(gotoPageIndex);
}

// Example with categories 1500, 1200 and 1300 wide, left padding 40, spacing 20, a view of 1000
// and a preferred width of 4080: range is 3040, the starts are 0, 1520/3040 = 0.5 and 2740/3040 =
// 0.90, the ends 540/3040 = 0.18, 1720/3040 = 0.57 and 1. Without cards or content the point lists
// stay empty, and IndexOut then refuses a move.
void MainPageView::ComputePoints() {
    _pageChildren.clear();
    _pageStartPoint.clear();
    _pageEndPoint.clear();
    if (!_mainUi) return;
    for (const CategoryCards& pair : _mainUi->_pageBases)
        for (const Ref<PageBase>& card : pair.second)
            if (PageBase* page = card.get()) _pageChildren.emplace_back(&page->node()->rectTransform());
    ScrollRect* scroll = _scrollRect.get();
    RectTransform* content = scroll ? scroll->content.get() : nullptr;
    if (_pageChildren.empty() || !content) return;

    const auto* layout = content->node()->GetComponent<HorizontalLayoutGroup>();
    const double left = layout ? layout->padding.left : 0;
    const double spacing = layout ? layout->spacing : 0;
    const auto preferred = [layout, content] { return layout ? layout->preferredWidth() : content->rect().width; };
    const double view = GetRectWidth();
    const double range = preferred() - left - view;
    const auto& pages = _mainUi->_pageBases;
    const int count = static_cast<int>(pages.size());
    // Content no wider than the view has nothing to scroll: every point is the left end.
    const auto share = [range](double at) { return range > 0 ? static_cast<float>(at / range) : 0.0f; };
    if (count == 1) {
        _pageStartPoint = {0};
        _pageEndPoint = {1};
        return;
    }
    const double first = GetTabPageWidth(0, spacing, pages[0]);
    _pageStartPoint.push_back(0);
    _pageEndPoint.push_back(share(first - view + left));
    double before = first;
    for (int c = 1; c + 1 < count; ++c) {
        const double width = GetTabPageWidth(c, spacing, pages[c]);
        // before sums the widths without the gaps between categories; spacing * c adds those, one
        // for each earlier category.
        const double start = spacing * c + before;
        _pageStartPoint.push_back(share(start));
        _pageEndPoint.push_back(share(start + width - view));
        before += width;
    }
    _pageStartPoint.push_back(share(preferred() - GetTabPageWidth(count - 1, spacing, pages[count - 1]) - left));
    _pageEndPoint.push_back(range > 0 ? 1.0f : 0.0f);
}

double MainPageView::GetRectWidth() const { return node()->rectTransform().rect().width; }

// Sums the cards' own widths plus the gaps between them: 300, 300 and 400 at spacing 20 give 1040.
// The first card is found by counting those of the earlier categories, so _pageChildren must
// follow the order of _pageBases.
double MainPageView::GetTabPageWidth(int categoryIndex, double spacing, const CategoryCards& pair) const {
    std::size_t at = 0;
    for (int c = 0; c < categoryIndex && _mainUi && c < static_cast<int>(_mainUi->_pageBases.size()); ++c)
        at += _mainUi->_pageBases[c].second.size();
    const std::size_t cards = pair.second.size();
    double width = 0;
    for (std::size_t i = at; i < at + cards && i < _pageChildren.size(); ++i)
        if (const RectTransform* rect = _pageChildren[i].get()) width += rect->rect().width;
    if (cards > 1) width += static_cast<double>(cards - 1) * spacing;
    return width;
}

// With empty lists count is 0: the answer is true and _curPage becomes -1, or 0 if it was
// negative. Callers therefore stop on true instead of reading the lists.
bool MainPageView::IndexOut() {
    if (_curPage < 0) {
        _curPage = 0;
        return true;
    }
    const int count = static_cast<int>(_pageEndPoint.size());
    if (_curPage >= count) {
        _curPage = count - 1;
        return true;
    }
    return false;
}

// May retarget a glide under way, whereas GotoPageEnd starts one only from rest. An index outside
// the lists clamps _curPage and starts nothing.
void MainPageView::GotoPageStart(int index) {
    _curPage = index;
    if (IndexOut()) return;
    _targetMovePoint = _pageStartPoint[index];
    _stopMove = false;
    _PagePosState = PagePosState::left;
    LogOpenTab(index);
}

void MainPageView::GotoPageEnd(int index) {
    _curPage = index;
    if (!_stopMove || IndexOut()) return;
    _targetMovePoint = _pageEndPoint[index];
    _stopMove = false;
    _PagePosState = PagePosState::right;
    LogOpenTab(index);
}

void MainPageView::LogOpenTab(int index) const {
    if (!_mainUi || index < 0 || index >= static_cast<int>(_mainUi->AssignmentMainData.size())) return;
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance())
        analytics->MainOpenTab(_mainUi->AssignmentMainData[index].categoryName.value_or(""));
}

// Leaves the point lists and _mainUi as they are; ComputePoints clears the lists when it next
// runs.
void MainPageView::Reset() {
    pointsWait_.Cancel();
    _curPage = 0;
    _isDrag = false;
    _stopMove = true;
    _targetMovePoint = 0;
    _PagePosState = PagePosState::left;
    _overDragCanGotoPageStage = PagePosState::other;
    startDragX = 0;
}

void MainPageView::Update() {
    ScrollRect* scroll = _scrollRect.get();
    if (_isDrag || _stopMove || !scroll) return;
    const float at = static_cast<float>(scroll->horizontalNormalizedPosition());
    // Each call covers the share smooting of what is left: at 0.25 a move from 0 to 1 goes 0.25,
    // 0.44, 0.58 and so on.
    const float next = at + (_targetMovePoint - at) * smooting;
    if (std::abs(next - _targetMovePoint) < kArrived) {
        // Set before the last jump, because OnValueChanged ignores changes while a glide runs.
        _stopMove = true;
        scroll->SetHorizontalNormalizedPosition(_targetMovePoint);
        return;
    }
    scroll->SetHorizontalNormalizedPosition(next);
}

void MainPageView::OnValueChanged(Vector2) {
    ScrollRect* scroll = _scrollRect.get();
    const int count = static_cast<int>(_pageEndPoint.size());
    if (!_stopMove || !scroll || _curPage < 0 || _curPage >= count) return;
    const float at = static_cast<float>(scroll->horizontalNormalizedPosition());
    // The last category's end and the first one's start are left out, as no neighbour lies beyond
    // them.
    if (at >= _pageEndPoint[_curPage] && _curPage != count - 1) {
        scroll->SetHorizontalNormalizedPosition(_pageEndPoint[_curPage]);
        _PagePosState = PagePosState::right;
    } else if (at <= _pageStartPoint[_curPage] && _curPage >= 1) {
        scroll->SetHorizontalNormalizedPosition(_pageStartPoint[_curPage]);
        _PagePosState = PagePosState::left;
    } else {
        _PagePosState = PagePosState::other;
    }
}

// During a glide a drag only pauses it: Update waits on _isDrag and carries on after OnEndDrag.
void MainPageView::OnBeginDrag(PointerEventData& eventData) {
    _isDrag = true;
    if (!_stopMove) return;
    startDragX = static_cast<float>(eventData.position.x);
    // The edge is noted as the drag begins, so a drag that merely arrives at the edge stays in the
    // category and it takes another to cross.
    _overDragCanGotoPageStage = _PagePosState;
}

void MainPageView::OnEndDrag(PointerEventData& eventData) {
    _isDrag = false;
    if (!_stopMove) return;
    const bool leftward = startDragX - static_cast<float>(eventData.position.x) > 0;
    if (leftward && _overDragCanGotoPageStage == PagePosState::right) {
        ++_curPage;
        // Past the last category IndexOut has put _curPage back, so the swipe ends here without a
        // tab change.
        if (IndexOut()) return;
        if (_mainUi) _mainUi->SetTabToggleIsOnDontMove(_curPage);
        GotoPageStart(_curPage);
    } else if (!leftward && _overDragCanGotoPageStage == PagePosState::left) {
        --_curPage;
        if (IndexOut()) return;
        if (_mainUi) _mainUi->SetTabToggleIsOnDontMove(_curPage);
        // Selecting the tab has started a move to the category's start (and logged it); a
        // swipe to the right lands at the category's end instead, next to where it came from.
        if (!_stopMove && _targetMovePoint == _pageStartPoint[_curPage]) {
            _targetMovePoint = _pageEndPoint[_curPage];
            _PagePosState = PagePosState::right;
        } else {
            GotoPageEnd(_curPage);
        }
    }
    if (_mainUi) _mainUi->SetExhibitionData();
}

}  // namespace folimo
