#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Geometry.h"

namespace folimo {

// One stretch of text with one look, or one inline sprite from an icon atlas.
struct TextRun {
    std::string text;
    Color color;
    int size = 0;
    bool bold = false;
    bool italic = false;
    std::string spriteAtlas;  // set for an inline sprite; text is then empty
    std::string spriteName;
};

// Splits rich text into runs: <b>, <i>, <color=name|#RRGGBB[AA]>, <size=N>, and
// <sprite="Atlas" name="icon">. A tag it does not know stays as written.
std::vector<TextRun> ParseRichText(std::string_view text, Color color, int size, bool bold, bool italic);

// A colour name or #RRGGBB / #RRGGBBAA; false when it is neither.
bool ParseRichTextColor(std::string_view value, Color& out);

}  // namespace folimo
