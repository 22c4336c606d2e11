#pragma once

namespace folimo {

class Text;

// The room a text takes when drawn, measured with its font by the renderer's text engine.
// Width: its widest line, unwrapped. Height: all its lines, wrapped at its rectangle's width
// when it wraps.
double MeasureTextWidth(Text& text);
double MeasureTextHeight(Text& text);

}  // namespace folimo
