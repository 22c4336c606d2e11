#pragma once

#include <memory>
#include <vector>

#include "platform/render/FontLibrary.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace folimo {

class Sprite;

// What to lay out: the runs of a text in a rectangle of its own units.
struct TextLayoutRequest {
    FontLibrary::FaceId face = -1;
    std::vector<TextRun> runs;
    int baseSize = 14;  // the size of an empty line
    double width = 0;
    double height = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    double lineSpacing = 1;
    bool wrap = true;       // break lines at the width
    bool truncate = false;  // drop the lines past the height (the first line always stays)

    // The text as its component says, wrapped at its rectangle when wrap is set.
    static TextLayoutRequest For(Text& text, FontLibrary& fonts, bool wrap, bool truncate);
};

// Positions in text space: x right and y down from the rectangle's upper-left corner.
struct PlacedGlyph {
    FontLibrary::GlyphRef glyph;
    int size = 0;
    bool bold = false, italic = false;
    Vector2 pen;  // on the baseline
    Color color;
};

struct PlacedIcon {
    std::shared_ptr<Sprite> sprite;
    Rect box;  // x, y: its upper-left corner
    double alpha = 1;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<PlacedIcon> icons;
    double width = 0;   // the widest line
    double height = 0;  // every line kept
    int lines = 0;
};

// Lines break at spaces and around wide (CJK) characters and icons; a word longer than the
// line breaks between characters. "\n" and "\r\n" end a line.
TextLayout LayOutText(FontLibrary& fonts, const TextLayoutRequest& request);

}  // namespace folimo
