/*
 * Draws the reader's round buttons in code, sample by sample. MakeReaderIcon takes a 3 by 3 grid
 * of samples in each pixel, asks InSign whether a sample lies on the icon's white shape, and turns
 * the counts into colour and alpha. The shapes are triangles, boxes and thick lines in unit
 * coordinates, so they do not depend on kSize.
 */
#include "platform/host/sim/ReaderIcons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/image/ImageData.h"
#include "platform/image/Sprite.h"
#include "platform/image/Texture2D.h"
#include "platform/ui/Geometry.h"

namespace folimo {

namespace {
constexpr int kSize = 96;
constexpr int kSamples = 3;  // per axis, for smooth edges

struct P {
    double x, y;
};

// Twice the signed area of the triangle abc; its sign tells on which side of the line ab the point
// c lies.
double Cross(P a, P b, P c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Inside means that no two of the signs are opposite, so either winding order works and points on
// an edge count as inside.
bool InTriangle(P p, P a, P b, P c) {
    const double d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
}

// Clamping t to the ends of the segment gives the stroke round caps. The points a and b must
// differ, or the division is by zero.
bool NearSegment(P p, P a, P b, double halfWidth) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)) <= halfWidth;
}

bool InBox(P p, double x0, double y0, double x1, double y1) { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }

// The sign, in a unit square (y downward).
bool InSign(ReaderIcon icon, P p) {
    // Half the stroke: lines are 0.12 of the icon wide, about 11.5 of 96 pixels.
    constexpr double w = 0.06;
    switch (icon) {
        case ReaderIcon::Previous:
            return NearSegment(p, {0.58, 0.3}, {0.4, 0.5}, w) || NearSegment(p, {0.4, 0.5}, {0.58, 0.7}, w);
        case ReaderIcon::Next:
            return NearSegment(p, {0.42, 0.3}, {0.6, 0.5}, w) || NearSegment(p, {0.6, 0.5}, {0.42, 0.7}, w);
        case ReaderIcon::Close:
            return NearSegment(p, {0.33, 0.33}, {0.67, 0.67}, w) || NearSegment(p, {0.67, 0.33}, {0.33, 0.67}, w);
        case ReaderIcon::Pause: return InBox(p, 0.35, 0.3, 0.45, 0.7) || InBox(p, 0.55, 0.3, 0.65, 0.7);
        case ReaderIcon::Play: return InTriangle(p, {0.38, 0.28}, {0.72, 0.5}, {0.38, 0.72});
        case ReaderIcon::AutoTurn:
            return InTriangle(p, {0.26, 0.32}, {0.5, 0.5}, {0.26, 0.68}) ||
                   InTriangle(p, {0.5, 0.32}, {0.74, 0.5}, {0.5, 0.68});
        case ReaderIcon::Stop: return InBox(p, 0.33, 0.33, 0.67, 0.67);
    }
    return false;
}

std::uint8_t Channel(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }
}  // namespace

std::shared_ptr<Sprite> MakeReaderIcon(ReaderIcon icon, const Color& disc) {
    ImageData image{kSize, kSize, std::vector<std::uint8_t>(static_cast<std::size_t>(kSize) * kSize * 4)};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            int inDisc = 0, inSign = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const P p{(x + (sx + 0.5) / kSamples) / kSize, (y + (sy + 0.5) / kSamples) / kSize};
                    // A radius of 0.48 leaves about 2 pixels clear between the disc and the image
                    // border.
                    if (std::hypot(p.x - 0.5, p.y - 0.5) > 0.48) continue;
                    ++inDisc;
                    inSign += InSign(icon, p);
                }
            constexpr double n = kSamples * kSamples;
            // Divided by the samples in the disc, not by all nine, so a rim pixel keeps the full
            // disc colour and only its alpha fades.
            const double sign = inDisc ? static_cast<double>(inSign) / inDisc : 0;  // share of the disc that is sign
            const Color c = Color::Lerp(disc, Color::white(), sign);
            std::uint8_t* px = &image.rgba[(static_cast<std::size_t>(y) * kSize + x) * 4];
            px[0] = Channel(c.r);
            px[1] = Channel(c.g);
            px[2] = Channel(c.b);
            // With c.a at 0.9, a rim pixel with 4 of 9 samples in the disc gets alpha 0.4, stored
            // as 102.
            px[3] = Channel(c.a * inDisc / n);
        }
    return Sprite::Create(Texture2D::Create(std::move(image), "ReaderIcon"), "ReaderIcon");
}

}  // namespace folimo
