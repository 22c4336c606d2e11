#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RichText.h"

namespace folimo {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A text element. Meant to be derived from (localised texts replace the getter and add
// lifecycle steps); without a font it draws nothing and measures nothing.
class Text : public Graphic, public ILayoutElement {
public:
    Text() = default;
    Text(const Text&) = default;

    virtual const std::string& text();
    // Empty clears a non-empty text; a different text is stored and relaid; the same changes nothing.
    virtual void SetText(const std::string& value);

    const std::shared_ptr<Font>& font() const { return font_; }
    virtual void SetFont(std::shared_ptr<Font> font);

    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    double lineSpacing = 1;
    bool supportRichText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    // What the renderer draws: the text split into runs by its rich-text tags.
    std::vector<TextRun> Runs();

    // From the font's metrics, as the text is drawn.
    double preferredWidth() const override;
    double preferredHeight() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

    // Stored without a redraw: derived getters refresh it on read.
    std::string m_Text;

private:
    std::shared_ptr<Font> font_;
};

}  // namespace folimo
