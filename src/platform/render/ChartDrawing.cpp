/*
 * Draws a line chart as flat-coloured quads: two axis bars that meet at the origin corner of the
 * node's rectangle, then the series one after another. Positions stay in the chart's own space
 * until t.toPixels maps each quad to the frame, where t.clip cuts it.
 */
#include <cmath>

#include "platform/render/GraphicDrawing.h"
#include "platform/runtime/Node.h"
#include "platform/ui/LineChart.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

namespace {
// A bar of the given width from a to b, in the chart's own space.
void DrawSegment(Vector2 a, Vector2 b, double width, Rgba8 color, const GraphicTarget& t) {
    const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
    // Two equal points give length 0, which would divide by zero below.
    if (length <= 0 || width <= 0) return;
    const double cs = dx / length, sn = dy / length;
    // Puts a at the origin and the x axis along the segment: from (0, 0) to (3, 4) the length is
    // 5, and (5, 0) lands on (3, 4).
    const Affine2D along{cs, sn, -sn, cs, a.x, a.y};
    FillQuad(t.frame, {{0, -width / 2, length, width}, t.toPixels * along}, t.clip, Paint::Flat(color));
}

void DrawDot(Vector2 at, double size, Rgba8 color, const GraphicTarget& t) {
    if (size <= 0) return;
    FillQuad(t.frame, {{at.x - size / 2, at.y - size / 2, size, size}, t.toPixels}, t.clip, Paint::Flat(color));
}
}  // namespace

void DrawLineChart(const LineChart& chart, const GraphicTarget& t) {
    const Rect r = chart.node()->rectTransform().rect();
    const Rgba8 axis = Rgba8::From(Tint(chart.color, t.multiply));
    FillQuad(t.frame, {{r.x, r.y, r.width, chart.axisWidth}, t.toPixels}, t.clip, Paint::Flat(axis));
    FillQuad(t.frame, {{r.x, r.y, chart.axisWidth, r.height}, t.toPixels}, t.clip, Paint::Flat(axis));
    const Rgba8 line = Rgba8::From(Tint(chart.lineColor, t.multiply));
    const Rgba8 dot = Rgba8::From(Tint(chart.dotColor, t.multiply));
    for (int s = 0; s < chart.seriesCount(); ++s) {
        const int n = static_cast<int>(chart.Series(s).size());
        for (int i = 1; i < n; ++i)
            DrawSegment(chart.PointPosition(s, i - 1), chart.PointPosition(s, i), chart.lineWidth, line, t);
        // Dots follow the segments of their series and so cover the joints. A series of one point
        // shows only its dot.
        for (int i = 0; i < n; ++i) DrawDot(chart.PointPosition(s, i), chart.dotSize, dot, t);
    }
}

}  // namespace folimo
