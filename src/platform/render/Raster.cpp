/*
 * Fills transformed quads into an RGBA image row by row. QuadRows turns a quad into a range of
 * rows and, per row, a range of columns; ClipRegion intersects such ranges for the masks.
 * ForEachSpan joins both with the image bounds and hands the surviving spans to a painter, with
 * the local position of the first pixel and the step per pixel, so the painters do not check the
 * target's bounds themselves. Prepare must succeed before a QuadRows is used.
 */
#include "platform/render/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

namespace folimo {

namespace {
constexpr double kFar = 1e9;  // beyond any image, yet safe to turn into an int

std::uint8_t ToByte(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

// x * y / 255, rounded, for x and y in 0..255.
inline unsigned Mul255(unsigned x, unsigned y) {
    // Adding t >> 8 before the last shift makes this a division by 255, not 256: 255 * 255 gives
    // 65153, then 65407 >> 8 = 255, so white leaves a colour unchanged.
    const unsigned t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// src over dst with coverage a in 0..255.
inline std::uint8_t Blend(unsigned dst, unsigned src, unsigned a) {
    const unsigned t = src * a + dst * (255 - a) + 128;
    return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}

// The destination's own alpha is not read: the image is treated as opaque, and a painted pixel
// gets alpha 255. Coverage 0 leaves the pixel untouched, alpha included.
inline void Put(std::uint8_t* px, unsigned r, unsigned g, unsigned b, unsigned a) {
    if (a == 0) return;
    if (a == 255) {
        px[0] = static_cast<std::uint8_t>(r);
        px[1] = static_cast<std::uint8_t>(g);
        px[2] = static_cast<std::uint8_t>(b);
    } else {
        px[0] = Blend(px[0], r, a);
        px[1] = Blend(px[1], g, a);
        px[2] = Blend(px[2], b, a);
    }
    px[3] = 255;
}

// Keeps the columns c of [begin, end) where lo <= p + c * d < hi.
void Narrow(double p, double d, double lo, double hi, int& begin, int& end) {
    if (std::abs(d) < 1e-12) {
        // With no step the value is the same along the whole row, so the row is kept or dropped as
        // one.
        if (!(lo <= p && p < hi)) end = begin;
        return;
    }
    double t0 = (lo - p) / d;
    double t1 = (hi - p) / d;
    if (d < 0) std::swap(t0, t1);
    // Ceil on both ends gives a half-open range: p 0.5, d 1, lo 2, hi 5 lead to 1.5 and 4.5, so
    // columns 2, 3 and 4 stay. The clamp must precede the cast, since converting an out-of-range
    // double to int is undefined.
    begin = std::max(begin, static_cast<int>(std::ceil(std::clamp(t0, -kFar, kFar))));
    end = std::min(end, static_cast<int>(std::ceil(std::clamp(t1, -kFar, kFar))));
}

// Measures the angle from the start in the sweep's own direction, brings it into one turn and
// compares it with the sweep's size. With start pi/2 and sweep -pi/2, a point at pi/4 is pi/4
// along and inside; one at pi gives -pi/2, wrapped to 3pi/2, and is outside.
bool InRadial(const RadialFill& f, Vector2 q) {
    const double full = 2 * std::numbers::pi;
    if (std::abs(f.sweep) >= full) return true;
    const double angle = std::atan2(q.y - f.center.y, q.x - f.center.x);
    double rel = f.sweep >= 0 ? angle - f.startAngle : f.startAngle - angle;
    rel = std::fmod(rel, full);
    if (rel < 0) rel += full;
    return rel <= std::abs(f.sweep);
}

struct TexelBounds {
    int x0 = 0, y0 = 0, x1 = 1, y1 = 1;  // [x0, x1) x [y0, y1)

    TexelBounds() = default;
    explicit TexelBounds(const Paint& p) {
        const int w = p.texture->width, h = p.texture->height;
        x0 = std::clamp(static_cast<int>(std::floor(p.texels.x)), 0, w - 1);
        y0 = std::clamp(static_cast<int>(std::floor(p.texels.y)), 0, h - 1);
        // At least one texel remains even for a rectangle of zero width. Fit relies on it: its
        // clamp needs ordered bounds, and Wrap divides by their distance.
        x1 = std::clamp(static_cast<int>(std::ceil(p.texels.x + p.texels.width)), x0 + 1, w);
        y1 = std::clamp(static_cast<int>(std::ceil(p.texels.y + p.texels.height)), y0 + 1, h);
    }
    static int Wrap(int v, int lo, int hi) {
        const int n = hi - lo;
        // The remainder takes the sign of v - lo: in [0, 4), v = -1 gives -1, which becomes 3.
        int m = (v - lo) % n;
        return lo + (m < 0 ? m + n : m);
    }
    void Fit(int& x, int& y, bool repeat) const {
        if (repeat) {
            x = Wrap(x, x0, x1);
            y = Wrap(y, y0, y1);
        } else {
            x = std::clamp(x, x0, x1 - 1);
            y = std::clamp(y, y0, y1 - 1);
        }
    }
};

// A texel over dst: tinted by c, faded by c's alpha.
template <bool Tinted>
inline void PutTexel(std::uint8_t* dst, const std::uint8_t* s, Rgba8 c) {
    if constexpr (Tinted) {
        Put(dst, Mul255(s[0], c.r), Mul255(s[1], c.g), Mul255(s[2], c.b), Mul255(s[3], c.a));
    } else if (s[3] == 255 && c.a == 255) {
        dst[0] = s[0];
        dst[1] = s[1];
        dst[2] = s[2];
        dst[3] = 255;
    } else {
        Put(dst, s[0], s[1], s[2], Mul255(s[3], c.a));
    }
}

// Texel coordinates step in 16.16 fixed point along a span: most spans are hundreds of pixels.
template <bool Tinted>
void TextureSpan(std::uint8_t* dst, int count, Vector2 q, Vector2 dq, const Paint& paint) {
    constexpr double kOne = 65536.0;
    const Vector2 t = paint.texelFromLocal.Apply(q);
    const Vector2 dt = paint.texelFromLocal.ApplyVector(dq);
    const std::int64_t sx = std::llround(dt.x * kOne), sy = std::llround(dt.y * kOne);
    // One texel is 65536, so 2.5 is 163840 and >> 16 gives 2; the shift also rounds negatives
    // down, -0.5 to -1. Rounding the step costs at most 1/131072 texel per pixel, under 0.01 after
    // 1000 pixels.
    std::int64_t fx = std::llround(t.x * kOne), fy = std::llround(t.y * kOne);
    const TexelBounds bounds(paint);
    const std::uint8_t* texels = paint.texture->rgba.data();
    const std::size_t stride = static_cast<std::size_t>(paint.texture->width) * 4;
    const Rgba8 c = paint.color;
    if (sy == 0 && !paint.repeat) {  // an upright picture: one row of texels for the whole span
        int x = 0, y = static_cast<int>(fy >> 16);
        bounds.Fit(x, y, false);
        const std::uint8_t* row = texels + static_cast<std::size_t>(y) * stride;
        for (int i = 0; i < count; ++i, dst += 4, fx += sx) {
            x = std::clamp(static_cast<int>(fx >> 16), bounds.x0, bounds.x1 - 1);
            PutTexel<Tinted>(dst, row + static_cast<std::size_t>(x) * 4, c);
        }
        return;
    }
    for (int i = 0; i < count; ++i, dst += 4, fx += sx, fy += sy) {
        int x = static_cast<int>(fx >> 16), y = static_cast<int>(fy >> 16);
        bounds.Fit(x, y, paint.repeat);
        PutTexel<Tinted>(dst, texels + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 4, c);
    }
}

// Per-pixel shape tests are slow, and only radial fills need them.
void RadialSpan(std::uint8_t* dst, int count, Vector2 q, Vector2 dq, const Paint& paint) {
    const bool textured = paint.texture && paint.texture->IsValid();
    const TexelBounds bounds = textured ? TexelBounds(paint) : TexelBounds{};
    const Rgba8 c = paint.color;
    for (int i = 0; i < count; ++i, dst += 4) {
        // This position is in the quad's local space, so the radial's centre and angles must be
        // given in that same space.
        const Vector2 at = q + dq * i;
        if (!InRadial(*paint.radial, at)) continue;
        if (!textured) {
            Put(dst, c.r, c.g, c.b, c.a);
            continue;
        }
        const Vector2 t = paint.texelFromLocal.Apply(at);
        int x = static_cast<int>(std::floor(t.x)), y = static_cast<int>(std::floor(t.y));
        bounds.Fit(x, y, paint.repeat);
        PutTexel<true>(dst, paint.texture->rgba.data() + (static_cast<std::size_t>(y) * paint.texture->width + x) * 4, c);
    }
}

void FlatSpan(std::uint8_t* dst, int count, Rgba8 c) {
    for (int i = 0; i < count; ++i, dst += 4) Put(dst, c.r, c.g, c.b, c.a);
}

void FillOpaque(std::uint8_t* dst, int count, Rgba8 c) {
    const std::uint8_t px[4] = {c.r, c.g, c.b, 255};
    std::uint32_t word;
    std::memcpy(&word, px, 4);
    for (int i = 0; i < count; ++i) std::memcpy(dst + i * 4, &word, 4);
}

// Calls span(row, begin, end, q, dq) for every row part inside both the quad and the clip.
template <class Span>
void ForEachSpan(const ImageData& target, const PixelQuad& quad, const ClipRegion& clip, Span&& span) {
    QuadRows rows;
    if (clip.empty() || !rows.Prepare(quad)) return;
    const int top = std::max({rows.top(), clip.top(), 0});
    const int bottom = std::min({rows.bottom(), clip.bottom(), target.height});
    const Vector2 dq = rows.Step();
    for (int r = top; r < bottom; ++r) {
        int begin = 0, end = target.width;
        rows.Clip(r, begin, end);
        if (begin < end) clip.Clip(r, begin, end);
        if (begin >= end) continue;
        // Start(r) is the local position at column 0, so the span's first pixel lies begin steps
        // further.
        span(r, begin, end, rows.Start(r) + dq * begin, dq);
    }
}
}  // namespace

Rgba8 Rgba8::From(const Color& c, double alpha) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a * alpha)}; }

bool QuadRows::Prepare(const PixelQuad& quad) {
    local_ = quad.local;
    // The negated test also refuses a NaN size. A transform without an inverse is refused too,
    // since pixels could not be mapped back.
    if (!(local_.width > 0 && local_.height > 0) || !quad.toPixels.Invert(fromPixels_)) return false;
    double lo = std::numeric_limits<double>::max(), hi = std::numeric_limits<double>::lowest();
    for (Vector2 corner : {local_.min(), local_.max(), Vector2{local_.x, local_.y + local_.height},
                           Vector2{local_.x + local_.width, local_.y}}) {
        const double y = quad.toPixels.Apply(corner).y;
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    }
    // A row counts when its centre, r + 0.5, lies between lo and hi: 2.0 and 5.0 give rows 2 to 4.
    // A centre exactly on hi is still listed, and Clip settles it.
    top_ = static_cast<int>(std::ceil(std::clamp(lo - 0.5, -kFar, kFar)));
    bottom_ = static_cast<int>(std::floor(std::clamp(hi - 0.5, -kFar, kFar))) + 1;
    return top_ < bottom_;
}

void QuadRows::Clip(int row, int& begin, int& end) const {
    const Vector2 p = Start(row);
    const Vector2 d = Step();
    // Both local coordinates must be inside. The quad is convex, so a row crosses it in one piece
    // and a single column range is enough.
    Narrow(p.x, d.x, local_.x, local_.x + local_.width, begin, end);
    Narrow(p.y, d.y, local_.y, local_.y + local_.height, begin, end);
}

void ClipRegion::Add(const PixelQuad& quad) {
    QuadRows rows;
    if (!rows.Prepare(quad)) {
        // A mask without area hides everything, and adding further masks does not undo that.
        empty_ = true;
        return;
    }
    top_ = std::max(top_, rows.top());
    bottom_ = std::min(bottom_, rows.bottom());
    empty_ = empty_ || top_ >= bottom_;
    quads_.push_back(rows);
}

void ClipRegion::Clip(int row, int& begin, int& end) const {
    begin = std::max(begin, 0);
    end = std::min(end, width_);
    for (const QuadRows& q : quads_) {
        if (begin >= end) return;
        q.Clip(row, begin, end);
    }
}

void FillQuad(ImageData& target, const PixelQuad& quad, const ClipRegion& clip, const Paint& paint) {
    if (paint.color.a == 0) return;
    const bool textured = paint.texture && paint.texture->IsValid();
    const bool tinted = !(paint.color.r == 255 && paint.color.g == 255 && paint.color.b == 255);
    std::uint8_t* pixels = target.rgba.data();
    const int stride = target.width * 4;
    ForEachSpan(target, quad, clip, [&](int r, int begin, int end, Vector2 q, Vector2 dq) {
        std::uint8_t* dst = pixels + static_cast<std::size_t>(r) * stride + begin * 4;
        const int n = end - begin;
        // Radial comes first because the other painters do no shape test; RadialSpan also handles
        // a paint without a texture.
        if (paint.radial)
            RadialSpan(dst, n, q, dq, paint);
        else if (textured && tinted)
            TextureSpan<true>(dst, n, q, dq, paint);
        else if (textured)
            TextureSpan<false>(dst, n, q, dq, paint);
        else if (paint.color.a == 255)
            FillOpaque(dst, n, paint.color);
        else
            FlatSpan(dst, n, paint.color);
    });
}

void FillCoverage(ImageData& target, const PixelQuad& quad, const ClipRegion& clip, const CoverageMap& coverage,
                  Rgba8 color) {
    if (color.a == 0 || coverage.width <= 0 || coverage.height <= 0 || !coverage.pixels) return;
    std::uint8_t* pixels = target.rgba.data();
    const int stride = target.width * 4;
    ForEachSpan(target, quad, clip, [&](int r, int begin, int end, Vector2 q, Vector2 dq) {
        std::uint8_t* dst = pixels + static_cast<std::size_t>(r) * stride + begin * 4;
        for (int i = 0; i < end - begin; ++i, dst += 4) {
            // Local coordinates serve directly as pixel indices of the coverage map, so the quad's
            // local rectangle must be laid out in them, with y counting its rows. The clamp
            // catches rounding at the edges.
            const int x = std::clamp(static_cast<int>(std::floor(q.x + dq.x * i)), 0, coverage.width - 1);
            const int y = std::clamp(static_cast<int>(std::floor(q.y + dq.y * i)), 0, coverage.height - 1);
            const unsigned cov = coverage.pixels[static_cast<std::size_t>(y) * coverage.width + x];
            if (cov) Put(dst, color.r, color.g, color.b, Mul255(cov, color.a));
        }
    });
}

// Sizes the buffer from width and height, so both must be set first. The colour's alpha is
// ignored: the pixels start out opaque.
void Clear(ImageData& target, Rgba8 color) {
    target.rgba.resize(static_cast<std::size_t>(target.width) * target.height * 4);
    FillOpaque(target.rgba.data(), target.width * target.height, color);
}

}  // namespace folimo
