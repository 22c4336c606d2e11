#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(Text);

namespace {
// The next code point of UTF-8 text; a broken sequence reads as one byte.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xe ? 3 : (b >> 3) == 0x1e ? 4 : 1;
    if (i + static_cast<std::size_t>(len) > s.size()) len = 1;
    char32_t cp = len == 1 ? b : b & (0xff >> (len + 1));
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
    i += static_cast<std::size_t>(len);
    return cp;
}

bool IsWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115f) || (cp >= 0x2e80 && cp <= 0xa4cf) || (cp >= 0xac00 && cp <= 0xd7a3) ||
           (cp >= 0xf900 && cp <= 0xfaff) || (cp >= 0xfe30 && cp <= 0xfe4f) || (cp >= 0xff00 && cp <= 0xff60) ||
           (cp >= 0xffe0 && cp <= 0xffe6) || cp >= 0x1f300;
}

// Widths of the lines of the runs, in font sizes of each run.
std::vector<double> LineWidths(const std::vector<TextRun>& runs) {
    std::vector<double> lines{0};
    for (const auto& run : runs) {
        if (!run.spriteName.empty()) {
            lines.back() += run.size;
            continue;
        }
        for (std::size_t i = 0; i < run.text.size();) {
            const char32_t cp = NextCodePoint(run.text, i);
            if (cp == '\n') {
                lines.push_back(0);
                continue;
            }
            lines.back() += run.size * (IsWide(cp) ? 1.0 : 0.5);
        }
    }
    return lines;
}
}  // namespace

const std::string& Text::text() { return m_Text; }

void Text::SetText(const std::string& value) {
    if (value.empty()) {
        if (m_Text.empty()) return;
        m_Text.clear();
        SetVerticesDirty();
        return;
    }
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
    if (!supportRichText) return {TextRun{t, color, fontSize, bold, italic, {}, {}}};
    return ParseRichText(t, color, fontSize, bold, italic);
}

double Text::LineHeight() const { return fontSize * 1.2 * lineSpacing; }

double Text::preferredWidth() const {
    if (!font_) return 0;
    auto runs = const_cast<Text*>(this)->Runs();
    const auto lines = LineWidths(runs);
    return *std::max_element(lines.begin(), lines.end());
}

double Text::preferredHeight() const {
    if (!font_) return 0;
    auto runs = const_cast<Text*>(this)->Runs();
    const auto lines = LineWidths(runs);
    double count = 0;
    const double width = node() ? node()->rectTransform().rect().width : 0;
    for (double w : lines)
        count += horizontalOverflow == HorizontalWrapMode::Wrap && width > 0 ? std::max(1.0, std::ceil(w / width)) : 1;
    return count * LineHeight();
}

void Text::OnEnable() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::OnDisable() { SetLayoutDirty(); }

}  // namespace folimo
