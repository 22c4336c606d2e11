/*
 * Draws sprites and raw textures on UI rectangles by reducing them to quads for FillQuad. A
 * picture becomes a Source, the texture with its texel rectangle, and MakePaint ties that
 * rectangle to a local one. The image type then decides whether one quad, a grid of nine, a
 * repeating one or a partial one is filled. Local rectangles have y up and texels y down, so
 * heights are flipped between them. Without a usable texture the shape is painted in the plain
 * tinted colour.
 */
#include <algorithm>
#include <numbers>

#include "platform/image/Sprite.h"
#include "platform/image/Texture2D.h"
#include "platform/render/GraphicDrawing.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

namespace {
constexpr double kPi = std::numbers::pi;

// A sprite's rect in texel space (y down from the sheet's top-left).
Rect SpriteTexels(const Sprite& s) {
    const SpriteRect& r = s.rect();
    // Sprite rects count y from the sheet's bottom: on a sheet 100 high, y 10 and height 20 put
    // the top edge at 100 - 30 = 70.
    return {r.x, s.texture()->height() - (r.y + r.height), r.width, r.height};
}

// Shortens one side until width / height equals aspect and shares out the spare length by the
// pivot: 200 x 100 with aspect 1 and pivot.x 0.5 becomes 100 wide and moves right by 50. Empty
// rectangles and aspects of 0 or less come back unchanged.
Rect PreserveAspect(Rect r, Vector2 pivot, double aspect) {
    if (aspect <= 0 || r.width <= 0 || r.height <= 0) return r;
    if (r.width / r.height > aspect) {
        const double w = r.height * aspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        const double h = r.width / aspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

struct Source {
    const ImageData* texture = nullptr;
    Rect texels;
};

Paint MakePaint(const Source& src, const Rect& local, Rgba8 color) {
    Paint p;
    p.color = color;
    if (src.texture) {
        p.texture = src.texture;
        // The texels also bound the sampling, so clamping and repeating do not run on into
        // neighbours on the same sheet.
        p.texels = src.texels;
        p.texelFromLocal = MapOntoTexels(local, src.texels);
    }
    return p;
}

void DrawSliced(const Source& src, const SpriteBorder& border, const Rect& r, Rgba8 color, const GraphicTarget& t) {
    // Edges keep their pixel size; when they do not fit they shrink together.
    double l = border.left, rt = border.right, b = border.bottom, tp = border.top;
    if (l + rt > r.width && l + rt > 0) {
        const double k = r.width / (l + rt);
        l *= k;
        rt *= k;
    }
    if (b + tp > r.height && b + tp > 0) {
        const double k = r.height / (b + tp);
        b *= k;
        tp *= k;
    }
    const double xs[4] = {r.x, r.x + l, r.x + r.width - rt, r.x + r.width};
    const double ys[4] = {r.y, r.y + b, r.y + r.height - tp, r.y + r.height};
    const Rect& s = src.texels;
    // The texel cuts use the unshrunk borders, so an edge that had to shrink is squeezed, not
    // cropped.
    const double txs[4] = {s.x, s.x + border.left, s.x + s.width - border.right, s.x + s.width};
    // Texel y runs down while ys runs up, so index 0 is the bottom and a cell's top texel row is
    // tys[j + 1].
    const double tys[4] = {s.y + s.height, s.y + s.height - border.bottom, s.y + border.top, s.y};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            const Rect texels{txs[i], tys[j + 1], txs[i + 1] - txs[i], tys[j] - tys[j + 1]};
            if (cell.width <= 0 || cell.height <= 0 || texels.width <= 0 || texels.height <= 0) continue;
            FillQuad(t.frame, {cell, t.toPixels}, t.clip, MakePaint({src.texture, texels}, cell, color));
        }
}

void DrawTiled(const Source& src, const Rect& r, Rgba8 color, const GraphicTarget& t) {
    // Native-size tiles from the lower-left corner.
    Paint p = MakePaint(src, {r.x, r.y, src.texels.width, src.texels.height}, color);
    p.repeat = true;
    FillQuad(t.frame, {r, t.toPixels}, t.clip, p);
}

// The part of the circle a radial fill shows, in the unit square of the rectangle.
RadialFill RadialFor(const Image& image) {
    const double f = image.fillAmount();
    const bool cw = image.fillClockwise;
    const int o = std::clamp(image.fillOrigin, 0, 3);
    RadialFill fill;
    switch (image.fillMethod) {
        case Image::FillMethod::Radial90: {
            constexpr Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // lower-left, upper-left, ...
            constexpr double inward[4] = {kPi / 4, -kPi / 4, -3 * kPi / 4, 3 * kPi / 4};
            fill.center = corners[o];
            // The inward angle points from the corner into the rectangle, and the quarter reaches
            // 45 degrees to either side. From the lower-left, a clockwise fill starts at pi/2,
            // straight up, and turns towards 0; a counter-clockwise one starts at 0.
            fill.startAngle = cw ? inward[o] + kPi / 4 : inward[o] - kPi / 4;
            fill.sweep = (cw ? -1 : 1) * f * kPi / 2;
            break;
        }
        case Image::FillMethod::Radial180: {
            constexpr Vector2 edges[4] = {{0.5, 0}, {0, 0.5}, {0.5, 1}, {1, 0.5}};  // bottom, left, top, right
            constexpr double inward[4] = {kPi / 2, 0, -kPi / 2, kPi};
            fill.center = edges[o];
            fill.startAngle = cw ? inward[o] + kPi / 2 : inward[o] - kPi / 2;
            fill.sweep = (cw ? -1 : 1) * f * kPi;
            break;
        }
        default: {
            constexpr double starts[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
            fill.center = {0.5, 0.5};
            fill.startAngle = starts[o];
            fill.sweep = (cw ? -1 : 1) * f * 2 * kPi;
            break;
        }
    }
    return fill;
}

void DrawFilled(const Image& image, const Source& src, const Rect& r, Rgba8 color, const GraphicTarget& t) {
    const double f = image.fillAmount();
    if (f <= 0) return;
    // Mapped from the whole rectangle before a part is cut, so a partial fill uncovers the picture
    // without squeezing it: f 0.25 of a width of 200 shows 50 units holding a quarter of the
    // texels.
    Paint p = MakePaint(src, r, color);
    if (image.fillMethod == Image::FillMethod::Horizontal || image.fillMethod == Image::FillMethod::Vertical) {
        // The shown part of the rectangle; the picture stays where it is.
        Rect part = r;
        const bool fromEnd = image.fillOrigin == 1;
        if (image.fillMethod == Image::FillMethod::Horizontal) {
            part.width = r.width * f;
            if (fromEnd) part.x = r.x + r.width - part.width;
        } else {
            part.height = r.height * f;
            if (fromEnd) part.y = r.y + r.height - part.height;
        }
        FillQuad(t.frame, {part, t.toPixels}, t.clip, p);
        return;
    }
    // Angles are taken in the unit square, so a quarter fills a quarter of any rectangle.
    const Affine2D unit{r.width, 0, 0, r.height, r.x, r.y};
    const RadialFill fill = RadialFor(image);
    // The paint only points at fill, so fill must outlive the FillQuad call.
    p.radial = &fill;
    // The quad is given in unit-square coordinates, so the texel map must first scale them back to
    // the rectangle.
    if (p.texture) p.texelFromLocal = p.texelFromLocal * unit;
    FillQuad(t.frame, {{0, 0, 1, 1}, t.toPixels * unit}, t.clip, p);
}
}  // namespace

Color Tint(const Color& c, const Color& m) { return {c.r * m.r, c.g * m.g, c.b * m.b, c.a * m.a}; }

// The negative y scale turns y up into y down. From 10 x 20 at the origin onto 5 x 10 texels at 0,
// sy is 0.5 and the offset 10, so local y 20 lands on texel y 0. A side of zero length gets scale
// 0, not a division by zero.
Affine2D MapOntoTexels(const Rect& from, const Rect& to) {
    const double sx = from.width != 0 ? to.width / from.width : 0;
    const double sy = from.height != 0 ? to.height / from.height : 0;
    return {sx, 0, 0, -sy, to.x - from.x * sx, to.y + (from.y + from.height) * sy};
}

void DrawImage(const Image& image, const GraphicTarget& t) {
    const Rgba8 color = Rgba8::From(Tint(image.color, t.multiply));
    if (color.a == 0 || !image.node()) return;
    const RectTransform& rt = image.node()->rectTransform();
    Rect r = rt.rect();
    const Sprite* sprite = image.sprite().get();
    Source src;
    if (sprite && sprite->texture() && sprite->texture()->image().IsValid()) {
        src = {&sprite->texture()->image(), SpriteTexels(*sprite)};
    } else {
        // Sliced and tiled drawing need texels; with sprite cleared they break out to the flat
        // fill at the end.
        sprite = nullptr;
    }
    const bool keepsAspect = image.preserveAspect && sprite &&
                             (image.type == Image::Type::Simple || image.type == Image::Type::Filled);
    if (keepsAspect) r = PreserveAspect(r, rt.pivot(), src.texels.width / src.texels.height);

    switch (image.type) {
        case Image::Type::Sliced:
            if (sprite) return DrawSliced(src, sprite->border(), r, color, t);
            break;
        case Image::Type::Tiled:
            if (sprite) return DrawTiled(src, r, color, t);
            break;
        case Image::Type::Filled:
            return DrawFilled(image, src, r, color, t);
        case Image::Type::Simple:
            break;
    }
    FillQuad(t.frame, {r, t.toPixels}, t.clip, MakePaint(src, r, color));
}

void DrawRawImage(const RawImage& image, const GraphicTarget& t) {
    const Rgba8 color = Rgba8::From(Tint(image.color, t.multiply));
    if (color.a == 0 || !image.node()) return;
    const Rect r = image.node()->rectTransform().rect();
    Source src;
    const bool repeat = image.uvRect.x < 0 || image.uvRect.y < 0 || image.uvRect.x + image.uvRect.width > 1 ||
                        image.uvRect.y + image.uvRect.height > 1;
    if (const Texture2D* tex = image.texture().get(); tex && tex->image().IsValid()) {
        const double w = tex->width(), h = tex->height();
        const Rect& uv = image.uvRect;
        src = {&tex->image(), {0, 0, w, h}};
        Paint p = MakePaint(src, r, color);
        // v counts from the bottom: uv.y 0 and height 0.25 of a texture 100 high start at texel
        // row 75. The paint's texels stay the whole texture, so a repeat wraps over all of it.
        p.texelFromLocal = MapOntoTexels(r, {uv.x * w, (1 - uv.y - uv.height) * h, uv.width * w, uv.height * h});
        p.repeat = repeat;
        FillQuad(t.frame, {r, t.toPixels}, t.clip, p);
        return;
    }
    FillQuad(t.frame, {r, t.toPixels}, t.clip, MakePaint(src, r, color));
}

}  // namespace folimo
