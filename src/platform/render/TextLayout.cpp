/*
 * Turns styled runs into placed glyphs and icons. Atomise cuts the runs into atoms with known
 * advances, BreakLines groups the atoms into lines by index range, and LayOutText stacks the
 * lines, drops those that do not fit, aligns the rest and walks a pen along each baseline. Font
 * metrics are read at the runs' nominal sizes, so the result is in the rectangle's units and does
 * not depend on the screen's scale.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <string_view>

#include "platform/image/Sprite.h"
#include "platform/render/InlineIcons.h"
#include "platform/runtime/Node.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

namespace {
constexpr char32_t kReplacement = 0xfffd;

// The next code point of UTF-8 text; a broken or overlong sequence reads as U+FFFD.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    // The caller must make sure that i is inside s. At least one byte is consumed here, so a loop
    // over broken text still ends.
    const auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    const int len = (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xe ? 3 : (b >> 3) == 0x1e ? 4 : 0;
    if (len == 0) return kReplacement;
    // Keeps the payload bits of the lead byte. E2 82 AC has len 3 and mask 0x0f, which gives 2,
    // then 0x82, then 0x20AC.
    char32_t cp = b & (0xff >> (len + 1));
    for (int k = 1; k < len; ++k) {
        // The offending byte is not consumed; it is read next as a start of its own, so E2 41
        // gives U+FFFD and then "A".
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xc0) != 0x80) return kReplacement;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3f);
    }
    // Indexed by sequence length. C0 80 decodes to 0, below the 0x80 that two bytes must reach,
    // and is refused as overlong; surrogates are refused too.
    constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return kReplacement;
    return cp;
}

// Characters a line may break before and after, as in CJK text.
bool IsWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115f) || (cp >= 0x2e80 && cp <= 0xa4cf) || (cp >= 0xac00 && cp <= 0xd7a3) ||
           (cp >= 0xf900 && cp <= 0xfaff) || (cp >= 0xfe30 && cp <= 0xfe4f) || (cp >= 0xff00 && cp <= 0xff60) ||
           (cp >= 0xffe0 && cp <= 0xffe6) || (cp >= 0x1f300 && cp <= 0x1faff) || (cp >= 0x20000 && cp <= 0x3fffd);
}

// The smallest piece a line can be broken into: a character, an icon or a line end. run leads back
// to the size, style and colour in the request.
struct Atom {
    std::size_t run = 0;
    FontLibrary::GlyphRef glyph;
    std::shared_ptr<Sprite> icon;
    double advance = 0;
    double iconHeight = 0;
    bool space = false;
    bool newline = false;
    bool wide = false;  // a wide character or an icon
};

// Atoms [begin, end) of one line. The newline that ends it is outside the range; trailing blanks
// may be inside it but do not count in width. metrics and top are filled in by LayOutText.
struct Line {
    std::size_t begin = 0, end = 0;
    double width = 0;
    FontLibrary::LineMetrics metrics;
    double top = 0;
};

int PixelSize(int size) { return std::clamp(size, 1, FontLibrary::kMaxPixelSize); }

std::vector<Atom> Atomise(FontLibrary& fonts, const TextLayoutRequest& req) {
    std::vector<Atom> atoms;
    for (std::size_t r = 0; r < req.runs.size(); ++r) {
        const TextRun& run = req.runs[r];
        const int size = PixelSize(run.size);
        if (!run.spriteName.empty()) {
            auto icon = FindInlineIcon(run.spriteAtlas, run.spriteName);
            // An icon that cannot be found leaves neither a gap nor a mark in the text.
            if (!icon) continue;
            const SpriteRect& rect = icon->rect();
            // The icon is as tall as the run's font size and keeps its proportions: a 64 by 32
            // sprite at size 20 takes 40 by 20.
            Atom a{r, {}, std::move(icon), size * rect.width / rect.height, static_cast<double>(size)};
            a.wide = true;
            atoms.push_back(std::move(a));
            continue;
        }
        for (std::size_t i = 0; i < run.text.size();) {
            char32_t cp = NextCodePoint(run.text, i);
            Atom a{r, {}, nullptr, 0, 0};
            if (cp == '\n') {
                a.newline = true;
                atoms.push_back(a);
                continue;
            }
            if (cp == '\t') cp = ' ';
            if (cp < 0x20 || cp == 0x7f) continue;  // "\r" of "\r\n" and other controls take no room
            a.space = cp == ' ' || cp == 0x3000;
            a.wide = IsWide(cp);
            a.glyph = fonts.Find(req.face, cp);
            // Without a rendered glyph the advance stays 0, so the atom takes no room in its line.
            if (const auto* g = fonts.Render(a.glyph, size, run.bold, run.italic)) a.advance = g->advance;
            atoms.push_back(a);
        }
    }
    return atoms;
}

double Width(const std::vector<Atom>& atoms, std::size_t begin, std::size_t end) {
    while (end > begin && atoms[end - 1].space) --end;  // trailing blanks hang past the edge
    double w = 0;
    for (std::size_t i = begin; i < end; ++i) w += atoms[i].advance;
    return w;
}

// Greedy breaking: atoms are added until one does not fit. breakAt is the latest place where the
// current line may end, and breakAt == start means there is none yet.
std::vector<Line> BreakLines(const std::vector<Atom>& atoms, const TextLayoutRequest& req) {
    std::vector<Line> lines;
    // A width of 0 or less turns wrapping off, and then only newlines end a line.
    const bool wrap = req.wrap && req.width > 0;
    std::size_t start = 0, breakAt = 0;
    double x = 0;
    // end and next differ only for a newline, which belongs to neither line.
    auto close = [&](std::size_t end, std::size_t next) {
        lines.push_back({start, end, Width(atoms, start, end), {}, 0});
        start = next;
        breakAt = start;
    };
    for (std::size_t i = 0; i < atoms.size();) {
        const Atom& a = atoms[i];
        if (a.newline) {
            close(i, i + 1);
            x = 0;
            ++i;
            continue;
        }
        if (a.wide && i > start) breakAt = i;
        // i > start lets each line take at least one atom, so a width narrower than a single
        // character cannot stall the loop. Blanks do not cause a break, and the small margin
        // absorbs rounding in the sum.
        if (wrap && !a.space && i > start && x + a.advance > req.width + 1e-6) {
            // With advances of 10 and a width of 50, "abc def" overflows at "e" (i = 5) with
            // breakAt = 4: the line takes atoms 0 to 3 with width 30, and "d" starts the next.
            // Without a break place the word is cut just before atom i.
            close(breakAt > start ? breakAt : i, breakAt > start ? breakAt : i);
            while (start < i && atoms[start].space) ++start;
            breakAt = start;
            x = 0;
            // Atoms between the break and i have already been passed, so their advances are
            // counted again for the new line; in the example x becomes 10.
            for (std::size_t k = start; k < i; ++k) x += atoms[k].advance;
            continue;  // the same atom again, on the new line
        }
        x += a.advance;
        ++i;
        if (a.space || a.wide) breakAt = i;
    }
    // Runs even when no atoms remain, so empty text still has one line and a final newline is
    // followed by an empty one.
    close(atoms.size(), atoms.size());
    return lines;
}

FontLibrary::LineMetrics LineMetricsOf(FontLibrary& fonts, const TextLayoutRequest& req, const std::vector<Atom>& atoms,
                                       const Line& line) {
    // An empty line has no run to take a size from, so baseSize decides its height.
    if (line.begin == line.end) return fonts.Metrics(req.face, PixelSize(req.baseSize));
    FontLibrary::LineMetrics m{0, 0, 0};
    for (std::size_t i = line.begin; i < line.end; ++i) {
        const auto r = fonts.Metrics(req.face, PixelSize(req.runs[atoms[i].run].size));
        m.ascender = std::max(m.ascender, r.ascender);
        // Descenders are negative below the baseline, so the smallest is the deepest.
        m.descender = std::min(m.descender, r.descender);
        m.height = std::max(m.height, r.height);
    }
    return m;
}

double AlignX(TextAnchor a, double room, double width) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            // Text wider than the room gets a negative offset and hangs over evenly: room 100 and
            // width 140 give -20.
            return (room - width) / 2;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return room - width;
        default:
            return 0;
    }
}

double AlignY(TextAnchor a, double room, double height) {
    switch (a) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return (room - height) / 2;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return room - height;
        default:
            return 0;
    }
}
}  // namespace

// The wrap and truncate arguments can only switch off what the component asks for. Without a node
// the width stays 0, which also stops wrapping.
TextLayoutRequest TextLayoutRequest::For(Text& text, FontLibrary& fonts, bool wrap, bool truncate) {
    TextLayoutRequest req;
    if (text.font()) req.face = fonts.FaceFor(*text.font());
    req.runs = text.Runs();
    req.baseSize = text.fontSize;
    if (text.node()) {
        const Rect r = text.node()->rectTransform().rect();
        req.width = r.width;
        req.height = r.height;
    }
    req.alignment = text.alignment;
    req.lineSpacing = text.lineSpacing;
    req.wrap = wrap && text.horizontalOverflow == HorizontalWrapMode::Wrap;
    req.truncate = truncate && text.verticalOverflow == VerticalWrapMode::Truncate;
    return req;
}

TextLayout LayOutText(FontLibrary& fonts, const TextLayoutRequest& req) {
    TextLayout out;
    const std::vector<Atom> atoms = Atomise(fonts, req);
    std::vector<Line> lines = BreakLines(atoms, req);

    double top = 0;
    std::size_t kept = 0;
    for (Line& line : lines) {
        line.metrics = LineMetricsOf(fonts, req, atoms, line);
        const double spacing = kept == 0 ? 0 : lines[kept - 1].metrics.height * (req.lineSpacing - 1);
        const double lineTop = top + spacing;
        // Half a unit of overrun is tolerated. The first line that fails ends the layout, even if
        // a smaller one after it would fit.
        if (req.truncate && kept > 0 && lineTop + line.metrics.height > req.height + 0.5) break;
        line.top = lineTop;
        top = lineTop + line.metrics.height;
        out.width = std::max(out.width, line.width);
        ++kept;
    }
    lines.resize(kept);
    out.height = top;
    out.lines = static_cast<int>(kept);

    // Aligned by the height of the kept lines, so dropped ones do not shift the block.
    const double y0 = AlignY(req.alignment, req.height, out.height);
    for (const Line& line : lines) {
        // With height 24, ascender 15 and descender -5 the gap is 4, so the baseline lies 2 + 15 =
        // 17 below the line's top.
        const auto& m = line.metrics;
        // The line gap is shared above and below the letters.
        const double baseline = y0 + line.top + m.ascender + std::max(0.0, m.height - (m.ascender - m.descender)) / 2;
        double pen = AlignX(req.alignment, req.width, line.width);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Atom& a = atoms[i];
            const TextRun& run = req.runs[a.run];
            if (a.icon) {
                const auto runMetrics = fonts.Metrics(req.face, PixelSize(run.size));
                // An icon stands on the descender line of its own run, not on the baseline:
                // baseline 17 and descender -5 put its bottom at 22.
                const double bottom = baseline - runMetrics.descender;
                out.icons.push_back({a.icon, {pen, bottom - a.iconHeight, a.advance, a.iconHeight}, run.color.a});
            } else if (!a.space) {
                out.glyphs.push_back({a.glyph, PixelSize(run.size), run.bold, run.italic, {pen, baseline}, run.color});
            }
            // Blanks place nothing but still move the pen.
            pen += a.advance;
        }
    }
    return out;
}

}  // namespace folimo
