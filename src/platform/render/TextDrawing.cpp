/*
 * Paints laid-out text onto the frame: glyphs as coverage maps in one colour, then inline icons as
 * textured quads. DrawText lays out a text component and passes the result to DrawTextLayout,
 * which also accepts layouts made elsewhere. Both kinds of quad go through one transform from text
 * space to pixels.
 */
#include <cmath>

#include "platform/image/Sprite.h"
#include "platform/image/Texture2D.h"
#include "platform/render/GraphicDrawing.h"
#include "platform/render/TextLayout.h"
#include "platform/runtime/Node.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

namespace {
// Text space (x right, y down from the rectangle's upper-left corner) on the pixels.
Affine2D TextToPixels(const Rect& r, const Affine2D& toPixels) {
    return toPixels * Affine2D{1, 0, 0, -1, r.x, r.y + r.height};
}
}  // namespace

void DrawTextLayout(const TextLayout& layout, FontLibrary& fonts, const Rect& box, const GraphicTarget& t) {
    const Affine2D m = TextToPixels(box, t.toPixels);
    // Glyphs are rendered at the size they take on the screen, not scaled bitmaps.
    double scale = std::sqrt(std::abs(m.determinant()));
    // The flip of y makes the determinant negative, hence the absolute value above. A scale within
    // 1% of 1 counts as 1, so that glyphs keep their nominal size.
    if (std::abs(scale - 1) < 0.01) scale = 1;
    for (const PlacedGlyph& g : layout.glyphs) {
        const Rgba8 color = Rgba8::From(Tint(g.color, t.multiply));
        if (color.a == 0) continue;
        const int pixels = std::max(1, static_cast<int>(std::lround(g.size * scale)));
        const FontLibrary::Glyph* bitmap = fonts.Render(g.glyph, pixels, g.bold, g.italic);
        if (!bitmap || bitmap->width == 0 || bitmap->height == 0) continue;
        // Undoes the scale that m applies again: size 20 at scale 1.5 is rendered at 30 pixels,
        // and 20/30 units per bitmap pixel makes each bitmap pixel cover about one screen pixel.
        const double unit = static_cast<double>(g.size) / pixels;  // text units per bitmap pixel
        // The bitmap's top is counted up from the baseline while text space runs down, so it is
        // subtracted.
        const Affine2D place{unit, 0, 0, unit, g.pen.x + bitmap->left * unit, g.pen.y - bitmap->top * unit};
        FillCoverage(t.frame, {{0, 0, static_cast<double>(bitmap->width), static_cast<double>(bitmap->height)}, m * place},
                     t.clip, {bitmap->width, bitmap->height, bitmap->coverage.data()}, color);
    }
    for (const PlacedIcon& icon : layout.icons) {
        const Sprite& s = *icon.sprite;
        const Rgba8 color = Rgba8::From(Tint({1, 1, 1, icon.alpha}, t.multiply));
        const SpriteRect& r = s.rect();
        // Sprite rectangles count y from the picture's bottom, texels from its top: y = 10 and
        // height = 20 in a texture 100 high start at row 70.
        const Rect texels{r.x, s.texture()->height() - (r.y + r.height), r.width, r.height};
        Paint p;
        p.color = color;
        p.texture = &s.texture()->image();
        p.texels = texels;
        // Both the box and the texels run y down.
        const double sx = texels.width / icon.box.width, sy = texels.height / icon.box.height;
        // Sends the box's upper-left corner to the corner of texels, and its far corner to the
        // opposite one.
        p.texelFromLocal = {sx, 0, 0, sy, texels.x - icon.box.x * sx, texels.y - icon.box.y * sy};
        FillQuad(t.frame, {icon.box, m}, t.clip, p);
    }
}

void DrawText(Text& text, FontLibrary& fonts, const GraphicTarget& t) {
    if (!text.font() || !text.node() || text.text().empty()) return;
    const TextLayout layout = LayOutText(fonts, TextLayoutRequest::For(text, fonts, true, true));
    DrawTextLayout(layout, fonts, text.node()->rectTransform().rect(), t);
}

}  // namespace folimo
