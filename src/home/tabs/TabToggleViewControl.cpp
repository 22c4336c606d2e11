/*
 * Works out where each tab begins on the strip's scroll scale and scrolls until the wanted tab
 * shows. InitViewPoint has to run once the tabs have their widths, since GotoToggleRight does
 * nothing with fewer than two start points. GotoToggleRight sets a target if the tab lies outside
 * the stretch it takes as visible, and Update then eases toward it; while that runs, further
 * requests are dropped.
 */
#include "home/tabs/TabToggleViewControl.h"

#include <algorithm>

#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/Time.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(TabToggleViewControl);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<TabToggleViewControl>("TabToggleViewControl")
        .Field("_scrollRect", &TabToggleViewControl::_scrollRect);
    return true;
}();

float Lerp(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }
}  // namespace

void TabToggleViewControl::Awake() {
    if (!_scrollRect) _scrollRect = node()->GetComponent<ScrollRect>();
}

// Example: five tabs of 200 with spacing 20 in a view of 600 give a preferred width of 1080 and a
// range of 480. The starts are 0, 220/480 = 0.46, 440/480 = 0.92, then 1.38 and 1.83, both cut to
// 1; maxTabCount is 600/200 = 3.
void TabToggleViewControl::InitViewPoint() {
    _toggleChildRect.clear();
    _tabStartPoint.clear();
    _tabEndPoint.clear();
    ScrollRect* scroll = _scrollRect.get();
    RectTransform* content = scroll ? scroll->content.get() : nullptr;
    if (!content) return;
    for (Node* child : content->node()->Children()) _toggleChildRect.emplace_back(&child->rectTransform());
    const std::size_t n = _toggleChildRect.size();
    if (n == 0) return;

    const auto* layout = content->node()->GetComponent<HorizontalLayoutGroup>();
    const double spacing = layout ? layout->spacing : 0;
    const auto preferred = [layout, content] { return layout ? layout->preferredWidth() : content->rect().width; };
    const double view = node()->rectTransform().rect().width;
    const double range = preferred() - view;
    const auto width = [this](std::size_t i) {
        const RectTransform* rect = _toggleChildRect[i].get();
        return rect ? rect->rect().width : 0.0;
    };
    const double first = width(0);
    // All tabs fit, or the first has no width yet: nothing to scroll toward.
    if (range <= 0 || first <= 0) {
        // One tab still gets two entries, since GotoToggleRight reads the second start for its
        // margin.
        _tabStartPoint.assign(n == 1 ? 2 : n, 0);
        _tabEndPoint.assign(n == 1 ? 2 : n, 0);
        maxTabCount = 0;
        return;
    }

    _tabStartPoint.push_back(0);
    _tabEndPoint.push_back(static_cast<float>((first - view) / range));
    double before = first;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const double start = spacing * static_cast<double>(i) + before;
        _tabStartPoint.push_back(static_cast<float>(start / range));
        _tabEndPoint.push_back(static_cast<float>((start + width(i) - view) / range));
        before += width(i);
    }
    _tabStartPoint.push_back(static_cast<float>((preferred() - width(n - 1)) / range));
    _tabEndPoint.push_back(1);
    for (float& p : _tabStartPoint) p = std::clamp(p, 0.0f, 1.0f);
    for (float& p : _tabEndPoint) p = std::min(p, 1.0f);
    // Counts by the first tab's width, without spacing; a first tab wider than the view gives 0.
    maxTabCount = static_cast<int>(view / first);
}

void TabToggleViewControl::GotoToggleRight(int index) {
    ScrollRect* scroll = _scrollRect.get();
    if (!_stopMove || _tabStartPoint.size() < 2 || !scroll) return;
    index = std::clamp(index, 0, static_cast<int>(_tabStartPoint.size()) - 1);
    const float margin = 0.2f * _tabStartPoint[1];
    const float position = static_cast<float>(scroll->horizontalNormalizedPosition());
    // The first tab of a view that shows this one last; with no tab fitting, this one itself.
    const int lastShown = std::clamp(index - maxTabCount + 1, 0, index);
    // With the five tabs of InitViewPoint's example at position 0, margin is 0.09: index 2 stays
    // put, because lastShown is 0, but index 3 has lastShown 1, and 0.09 < 0.46 starts a scroll to
    // 1.
    if (_tabStartPoint[index] < position + margin || position + margin < _tabStartPoint[lastShown]) {
        _targetMovePoint = _tabStartPoint[index];
        startTime = 0;
        _stopMove = false;
    }
}

void TabToggleViewControl::Reset() {
    _tabStartPoint.clear();
    _tabEndPoint.clear();
    maxTabCount = 0;
    _stopMove = true;
    _targetMovePoint = 0;
    startTime = 0;
}

void TabToggleViewControl::Update() {
    ScrollRect* scroll = _scrollRect.get();
    if (_stopMove || !scroll) return;
    startTime += static_cast<float>(Time::deltaTime());
    // startTime is time spent, not a moment: at smooting 6 the scroll ends after about a sixth of
    // a second.
    const float step = startTime * smooting;
    if (step >= 1) {
        scroll->SetHorizontalNormalizedPosition(_targetMovePoint);
        _stopMove = true;
        return;
    }
    // Starts from the current position rather than the one at the outset, so each step takes a
    // growing share of what is left.
    scroll->SetHorizontalNormalizedPosition(
        Lerp(static_cast<float>(scroll->horizontalNormalizedPosition()), _targetMovePoint, step));
}

}  // namespace folimo
