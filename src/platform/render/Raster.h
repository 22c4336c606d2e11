#pragma once

#include <cstdint>
#include <vector>

#include "platform/image/ImageData.h"
#include "platform/ui/Geometry.h"

namespace folimo {

// A colour of 8-bit channels; a straight (not premultiplied) alpha.
struct Rgba8 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    static Rgba8 From(const Color& c, double alpha = 1);
    friend constexpr bool operator==(Rgba8, Rgba8) = default;
};

// A rectangle of its own space placed on the pixels of an image: pixel space runs x right and
// y down from the top-left corner; pixel (c, r) covers [c, c+1) x [r, r+1) and is drawn when its
// centre falls inside.
struct PixelQuad {
    Rect local;
    Affine2D toPixels;
};

// A quad made ready for row-by-row drawing.
class QuadRows {
public:
    // False when the quad has no area on the pixels.
    bool Prepare(const PixelQuad& quad);
    // The rows it may touch: [top, bottom).
    int top() const { return top_; }
    int bottom() const { return bottom_; }
    // Narrows [begin, end) to the columns of row whose centres lie inside.
    void Clip(int row, int& begin, int& end) const;
    // The quad's own point at the centre of (0, row), and its step per column.
    Vector2 Start(int row) const { return fromPixels_.Apply({0.5, row + 0.5}); }
    Vector2 Step() const { return {fromPixels_.a, fromPixels_.b}; }

private:
    Rect local_;
    Affine2D fromPixels_;
    int top_ = 0, bottom_ = 0;
};

// Where drawing may land: the image, narrowed by each mask above the graphic.
class ClipRegion {
public:
    ClipRegion(int width, int height) : width_(width), height_(height) {}
    void Add(const PixelQuad& quad);
    bool empty() const { return empty_; }
    int top() const { return top_; }
    int bottom() const { return bottom_; }
    void Clip(int row, int& begin, int& end) const;

private:
    int width_, height_;
    int top_ = 0, bottom_ = height_;
    bool empty_ = false;
    std::vector<QuadRows> quads_;
};

// The part of a circle a radial fill shows, in the quad's own space.
struct RadialFill {
    Vector2 center;
    double startAngle = 0;  // radians, counter-clockwise from +x
    double sweep = 0;       // radians; negative runs clockwise
};

// How a quad is coloured: a flat colour, or a picture's texels tinted by it.
struct Paint {
    Rgba8 color;
    const ImageData* texture = nullptr;
    Affine2D texelFromLocal;  // to texel space: x right, y down from the picture's top-left
    Rect texels;              // the texels it may read (a sprite's part of a sheet), top-left based
    bool repeat = false;      // wrap inside texels instead of clamping to them
    const RadialFill* radial = nullptr;

    static Paint Flat(Rgba8 color) {
        Paint p;
        p.color = color;
        return p;
    }
};

// An 8-bit coverage map (a glyph) drawn in one colour.
struct CoverageMap {
    int width = 0;
    int height = 0;
    const std::uint8_t* pixels = nullptr;  // rows from the top
};

// The target is an opaque frame: its alpha stays 255.
void FillQuad(ImageData& target, const PixelQuad& quad, const ClipRegion& clip, const Paint& paint);
// quad.local is in coverage pixels (0..width, 0..height, y down).
void FillCoverage(ImageData& target, const PixelQuad& quad, const ClipRegion& clip, const CoverageMap& coverage,
                  Rgba8 color);
void Clear(ImageData& target, Rgba8 color);

}  // namespace folimo
