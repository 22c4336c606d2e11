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
    const unsigned t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// src over dst with coverage a in 0..255.
inline std::uint8_t Blend(unsigned dst, unsigned src, unsigned a) {
    const unsigned t = src * a + dst * (255 - a) + 128;
    return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}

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
        if (!(lo <= p && p < hi)) end = begin;
        return;
    }
    double t0 = (lo - p) / d;
    double t1 = (hi - p) / d;
    if (d < 0) std::swap(t0, t1);
    begin = std::max(begin, static_cast<int>(std::ceil(std::clamp(t0, -kFar, kFar))));
    end = std::min(end, static_cast<int>(std::ceil(std::clamp(t1, -kFar, kFar))));
}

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
        x1 = std::clamp(static_cast<int>(std::ceil(p.texels.x + p.texels.width)), x0 + 1, w);
        y1 = std::clamp(static_cast<int>(std::ceil(p.texels.y + p.texels.height)), y0 + 1, h);
    }
    static int Wrap(int v, int lo, int hi) {
        const int n = hi - lo;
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

template <bool Textured, bool Radial>
void PaintSpan(std::uint8_t* dst, int count, Vector2 q, Vector2 dq, const Paint& paint) {
    const Rgba8 c = paint.color;
    const bool tinted = !(c.r == 255 && c.g == 255 && c.b == 255);
    Vector2 t, dt;
    const ImageData* tex = paint.texture;
    int stride = 0;
    const TexelBounds bounds = Textured ? TexelBounds(paint) : TexelBounds{};
    if constexpr (Textured) {
        t = paint.texelFromLocal.Apply(q);
        dt = paint.texelFromLocal.ApplyVector(dq);
        stride = tex->width * 4;
    }
    for (int i = 0; i < count; ++i, dst += 4) {
        if constexpr (Radial) {
            const Vector2 at = q + dq * i;
            if (!InRadial(*paint.radial, at)) continue;
        }
        if constexpr (Textured) {
            int x = static_cast<int>(std::floor(t.x + dt.x * i));
            int y = static_cast<int>(std::floor(t.y + dt.y * i));
            bounds.Fit(x, y, paint.repeat);
            const std::uint8_t* s = tex->rgba.data() + static_cast<std::size_t>(y) * stride + x * 4;
            if (tinted)
                Put(dst, Mul255(s[0], c.r), Mul255(s[1], c.g), Mul255(s[2], c.b), Mul255(s[3], c.a));
            else
                Put(dst, s[0], s[1], s[2], Mul255(s[3], c.a));
        } else {
            Put(dst, c.r, c.g, c.b, c.a);
        }
    }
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
        span(r, begin, end, rows.Start(r) + dq * begin, dq);
    }
}
}  // namespace

Rgba8 Rgba8::From(const Color& c, double alpha) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a * alpha)}; }

bool QuadRows::Prepare(const PixelQuad& quad) {
    local_ = quad.local;
    if (!(local_.width > 0 && local_.height > 0) || !quad.toPixels.Invert(fromPixels_)) return false;
    double lo = std::numeric_limits<double>::max(), hi = std::numeric_limits<double>::lowest();
    for (Vector2 corner : {local_.min(), local_.max(), Vector2{local_.x, local_.y + local_.height},
                           Vector2{local_.x + local_.width, local_.y}}) {
        const double y = quad.toPixels.Apply(corner).y;
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    }
    top_ = static_cast<int>(std::ceil(std::clamp(lo - 0.5, -kFar, kFar)));
    bottom_ = static_cast<int>(std::floor(std::clamp(hi - 0.5, -kFar, kFar))) + 1;
    return top_ < bottom_;
}

void QuadRows::Clip(int row, int& begin, int& end) const {
    const Vector2 p = Start(row);
    const Vector2 d = Step();
    Narrow(p.x, d.x, local_.x, local_.x + local_.width, begin, end);
    Narrow(p.y, d.y, local_.y, local_.y + local_.height, begin, end);
}

void ClipRegion::Add(const PixelQuad& quad) {
    QuadRows rows;
    if (!rows.Prepare(quad)) {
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
    std::uint8_t* pixels = target.rgba.data();
    const int stride = target.width * 4;
    ForEachSpan(target, quad, clip, [&](int r, int begin, int end, Vector2 q, Vector2 dq) {
        std::uint8_t* dst = pixels + static_cast<std::size_t>(r) * stride + begin * 4;
        const int n = end - begin;
        if (paint.radial)
            textured ? PaintSpan<true, true>(dst, n, q, dq, paint) : PaintSpan<false, true>(dst, n, q, dq, paint);
        else if (textured)
            PaintSpan<true, false>(dst, n, q, dq, paint);
        else if (paint.color.a == 255)
            FillOpaque(dst, n, paint.color);
        else
            PaintSpan<false, false>(dst, n, q, dq, paint);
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
            const int x = std::clamp(static_cast<int>(std::floor(q.x + dq.x * i)), 0, coverage.width - 1);
            const int y = std::clamp(static_cast<int>(std::floor(q.y + dq.y * i)), 0, coverage.height - 1);
            const unsigned cov = coverage.pixels[static_cast<std::size_t>(y) * coverage.width + x];
            if (cov) Put(dst, color.r, color.g, color.b, Mul255(cov, color.a));
        }
    });
}

void Clear(ImageData& target, Rgba8 color) {
    target.rgba.resize(static_cast<std::size_t>(target.width) * target.height * 4);
    FillOpaque(target.rgba.data(), target.width * target.height, color);
}

}  // namespace folimo
