#pragma once

#include "platform/render/FontLibrary.h"
#include "platform/render/Raster.h"

namespace folimo {

class Image;
class LineChart;
class RawImage;
class SkeletonGraphic;
class Text;
struct TextLayout;

// Where one graphic is drawn: the frame, the masks above it, its rectangle's own space on the
// pixels, and the colour it is multiplied by (canvas groups, a disabled control's dimming).
struct GraphicTarget {
    ImageData& frame;
    const ClipRegion& clip;
    Affine2D toPixels;
    Color multiply;
};

void DrawImage(const Image& image, const GraphicTarget& target);
void DrawRawImage(const RawImage& image, const GraphicTarget& target);
void DrawLineChart(const LineChart& chart, const GraphicTarget& target);
void DrawText(Text& text, FontLibrary& fonts, const GraphicTarget& target);
// A laid-out text in box, the rectangle it was laid out in.
void DrawTextLayout(const TextLayout& layout, FontLibrary& fonts, const Rect& box, const GraphicTarget& target);
// Skeletons are not animated here: a box of their rectangle, named by skeleton and animation.
void DrawSkeletonPlaceholder(SkeletonGraphic& skeleton, FontLibrary& fonts, const GraphicTarget& target);

// The pages of web views that do not draw themselves: white, with their address in small grey
// text, over everything else.
void DrawWebViewStandIns(ImageData& frame, FontLibrary& fonts);

// Colour times multiply, channel by channel.
Color Tint(const Color& color, const Color& multiply);
// The map of rect `from` (y up) onto rect `to` of texel space (y down).
Affine2D MapOntoTexels(const Rect& from, const Rect& to);

}  // namespace folimo
