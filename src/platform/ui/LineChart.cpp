/*
 * Stores values by series and works out where each point lies. Changing the data or the maximum
 * marks the vertices dirty, while positions are computed on request from the current rectangle and
 * are not cached.
 */
#include "platform/ui/LineChart.h"

#include <algorithm>

#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(LineChart);

void LineChart::ClearData() {
    series_.clear();
    SetVerticesDirty();
}

void LineChart::AddData(int series, double value) {
    if (series < 0) return;
    // Adding to series 2 first also creates empty series 0 and 1, which seriesCount() includes.
    if (static_cast<std::size_t>(series) >= series_.size()) series_.resize(series + 1);
    series_[series].push_back(value);
    SetVerticesDirty();
}

void LineChart::SetYMax(double max) {
    yMax_ = std::max(0.0, max);
    SetVerticesDirty();
}

std::vector<double> LineChart::Series(int series) const {
    if (series < 0 || static_cast<std::size_t>(series) >= series_.size()) return {};
    return series_[series];
}

Vector2 LineChart::PointPosition(int series, int index) const {
    if (series < 0 || static_cast<std::size_t>(series) >= series_.size() || !node()) return {};
    const auto& points = series_[series];
    if (index < 0 || static_cast<std::size_t>(index) >= points.size()) return {};
    const Rect r = node()->rectTransform().rect();
    // Half a dot of margin keeps the dots at the ends and the top inside the rectangle.
    const double margin = dotSize / 2;
    const double width = std::max(0.0, r.width - 2 * margin), height = std::max(0.0, r.height - 2 * margin);
    // Three points in a width of 114 with 14-wide dots leave 100, so a step of 50 and offsets 7,
    // 57 and 107. A single point has no step and is centred.
    const double step = points.size() > 1 ? width / static_cast<double>(points.size() - 1) : 0;
    const double x = r.x + margin + (points.size() > 1 ? step * index : width / 2);
    // With a maximum of 200, 50 gives 0.25, 300 stops at 1 and -5 at 0.
    const double share = yMax_ > 0 ? std::clamp(points[index] / yMax_, 0.0, 1.0) : 0;
    return {x, r.y + margin + height * share};
}

}  // namespace folimo
