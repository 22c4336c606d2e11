#pragma once

#include <vector>

#include "platform/ui/Graphic.h"

namespace folimo {

// A line chart: each series a line through its points with a dot on each, over an axis along
// the left and bottom edges. Points are spread evenly across the width; the y axis runs from 0
// to its maximum (a maximum of 0 lays every point on the axis). `color` draws the axis.
class LineChart : public Graphic {
public:
    LineChart() = default;
    LineChart(const LineChart&) = default;

    Color lineColor{0.22, 0.49, 1, 1};
    Color dotColor{0.22, 0.49, 1, 1};
    double lineWidth = 4;
    double dotSize = 14;
    double axisWidth = 2;

    void ClearData();
    void AddData(int series, double value);
    void SetYMax(double max);

    double yMax() const { return yMax_; }
    // The points of a series; empty for one never added to.
    std::vector<double> Series(int series) const;
    int seriesCount() const { return static_cast<int>(series_.size()); }
    // Where a point of a series lies in the chart's own rectangle (pivot at the origin).
    Vector2 PointPosition(int series, int index) const;

private:
    std::vector<std::vector<double>> series_;
    double yMax_ = 0;
};

}  // namespace folimo
