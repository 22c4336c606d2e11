/*
 * Measures a text by running the full layout and keeping one dimension, with requests that differ
 * only in their first flag.
 */
#include "platform/render/TextLayout.h"
#include "platform/ui/TextMetrics.h"

namespace folimo {

double MeasureTextWidth(Text& text) {
    auto& fonts = Runtime::Require().Service<FontLibrary>();
    return LayOutText(fonts, TextLayoutRequest::For(text, fonts, false, false)).width;
}

double MeasureTextHeight(Text& text) {
    auto& fonts = Runtime::Require().Service<FontLibrary>();
    return LayOutText(fonts, TextLayoutRequest::For(text, fonts, true, false)).height;
}

}  // namespace folimo
