// What a layout may set on a LocalizationText: its key and the look of an ordinary text
// (the font comes from the language).
#include "framework/localization/LocalizationText.h"
#include "platform/resources/LayoutSchema.h"

namespace folimo {

namespace {
// The constant exists only so that its initialiser runs the registration during static
// initialisation; its value is not read. Color and raycastTarget are members of Graphic, and the
// size, spacing, alignment and overflow settings are members of Text, so they are bound through
// the base classes. Enum properties are written by name in a layout: "MiddleCenter" gives
// TextAnchor::MiddleCenter. A new enumerator needs its own pair here before a layout can name it.
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<LocalizationText>("LocalizationText")
        .Field("KeyString", &LocalizationText::KeyString)
        .Field("IsOpenLocalize", &LocalizationText::IsOpenLocalize)
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Field("fontSize", &Text::fontSize)
        .Field("lineSpacing", &Text::lineSpacing)
        .Enum("alignment", &Text::alignment,
              {{"UpperLeft", TextAnchor::UpperLeft},
               {"UpperCenter", TextAnchor::UpperCenter},
               {"UpperRight", TextAnchor::UpperRight},
               {"MiddleLeft", TextAnchor::MiddleLeft},
               {"MiddleCenter", TextAnchor::MiddleCenter},
               {"MiddleRight", TextAnchor::MiddleRight},
               {"LowerLeft", TextAnchor::LowerLeft},
               {"LowerCenter", TextAnchor::LowerCenter},
               {"LowerRight", TextAnchor::LowerRight}})
        .Enum("horizontalOverflow", &Text::horizontalOverflow,
              {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}})
        .Enum("verticalOverflow", &Text::verticalOverflow,
              {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});
    return true;
}();
}  // namespace

}  // namespace folimo
