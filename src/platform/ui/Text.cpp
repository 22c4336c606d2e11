/*
 * Keeps a text element's string and font and marks the element dirty when either really changes.
 * Drawing asks for Runs, which reads the string through the virtual getter, so a derived class's
 * text is what gets split. The preferred sizes come from the external measuring functions.
 */
#include "platform/ui/Text.h"

#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/TextMetrics.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(Text);

const std::string& Text::text() { return m_Text; }

void Text::SetText(const std::string& value) {
    if (value.empty()) {
        if (m_Text.empty()) return;
        m_Text.clear();
        SetVerticesDirty();
        return;
    }
    // Compares with the stored string, not with what an overridden getter would return.
    if (m_Text == value) return;
    m_Text = value;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetFont(std::shared_ptr<Font> font) {
    if (font_ == font) return;
    font_ = std::move(font);
    SetVerticesDirty();
    SetLayoutDirty();
}

std::vector<TextRun> Text::Runs() {
    const bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    const bool italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    const std::string& t = text();
    // With rich text off, tags stay in the text as plain characters, in a single run.
    if (!supportRichText) return {TextRun{t, color, fontSize, bold, italic, {}, {}}};
    return ParseRichText(t, color, fontSize, bold, italic);
}

// The cast is needed because measuring takes a mutable Text; without a font the measuring is
// skipped.
double Text::preferredWidth() const { return font_ ? MeasureTextWidth(const_cast<Text&>(*this)) : 0; }

double Text::preferredHeight() const { return font_ ? MeasureTextHeight(const_cast<Text&>(*this)) : 0; }

void Text::OnEnable() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::OnDisable() { SetLayoutDirty(); }

}  // namespace folimo
