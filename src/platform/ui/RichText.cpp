/*
 * Turns marked-up text into a flat list of styled runs in one left-to-right scan. A stack of
 * styles tracks nesting: the caller's style lies at the bottom, an opening tag pushes a changed
 * copy of the top, and a closing tag pops. Plain characters collect in a pending string, which
 * becomes a run with the top style before that style changes, before a sprite and at the end.
 * Malformed or unknown tags are not errors; they come out as text.
 */
#include "platform/ui/RichText.h"

#include <array>
#include <charconv>
#include <optional>
#include <utility>

namespace folimo {

namespace {
struct NamedColor {
    std::string_view name;
    unsigned rgb;
};
constexpr std::array<NamedColor, 22> kNames{{
    {"aqua", 0x00ffff},   {"black", 0x000000},     {"blue", 0x0000ff},   {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},   {"darkblue", 0x0000a0},  {"fuchsia", 0xff00ff}, {"green", 0x008000},
    {"grey", 0x808080},   {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},   {"magenta", 0xff00ff},
    {"maroon", 0x800000}, {"navy", 0x000080},      {"olive", 0x808000},  {"orange", 0xffa500},
    {"purple", 0x800080}, {"red", 0xff0000},       {"silver", 0xc0c0c0}, {"teal", 0x008080},
    {"white", 0xffffff},  {"yellow", 0xffff00},
}};

// Strips one pair of matching quotes, single or double. The size check keeps a lone quote from
// counting as both ends.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

// The value of key="..." inside a tag body, or nullopt.
std::optional<std::string_view> Attribute(std::string_view body, std::string_view key) {
    const auto at = body.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    std::size_t p = at + key.size();
    // The equals sign must follow the key directly, with no space between.
    if (p >= body.size() || body[p] != '=') return std::nullopt;
    ++p;
    if (p < body.size() && body[p] == '"') {
        const auto end = body.find('"', p + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return body.substr(p + 1, end - p - 1);
    }
    const auto end = body.find(' ', p);
    return body.substr(p, end == std::string_view::npos ? std::string_view::npos : end - p);
}

struct Style {
    Color color;
    int size;
    bool bold, italic;
};
}  // namespace

bool ParseRichTextColor(std::string_view value, Color& out) {
    value = Unquote(value);
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        unsigned v = 0;
        auto [ptr, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
        // Requiring the whole string to be consumed rejects values such as 12345g, which
        // from_chars would otherwise read up to the g.
        if (ec != std::errc() || ptr != hex.data() + hex.size()) return false;
        // Six digits get an opaque alpha, so both forms unpack alike: ff8000 becomes ff8000ff,
        // giving 1, 128/255, 0 and 1.
        if (hex.size() == 6) v = (v << 8) | 0xff;
        out = {((v >> 24) & 0xff) / 255.0, ((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
        return true;
    }
    for (const auto& n : kNames)
        if (n.name == value) {
            out = {((n.rgb >> 16) & 0xff) / 255.0, ((n.rgb >> 8) & 0xff) / 255.0, (n.rgb & 0xff) / 255.0, 1};
            return true;
        }
    return false;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color color, int size, bool bold, bool italic) {
    std::vector<TextRun> runs;
    std::vector<Style> stack{{color, size, bold, italic}};
    std::string pending;
    auto flush = [&] {
        if (pending.empty()) return;
        const Style& s = stack.back();
        runs.push_back({std::move(pending), s.color, s.size, s.bold, s.italic, {}, {}});
        // A moved-from string has unspecified contents, so it is emptied before reuse.
        pending.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const char ch = text[i];
        const auto close = ch == '<' ? text.find('>', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            pending += ch;
            ++i;
            continue;
        }
        const std::string_view body = text.substr(i + 1, close - i - 1);
        Style next = stack.back();
        bool known = true;
        bool push = true;
        if (body == "b") {
            next.bold = true;
        } else if (body == "i") {
            next.italic = true;
        } else if (body.starts_with("color=")) {
            known = ParseRichTextColor(body.substr(6), next.color);
        } else if (body.starts_with("size=")) {
            int v = 0;
            const std::string_view num = Unquote(body.substr(5));
            auto [ptr, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
            known = ec == std::errc() && ptr == num.data() + num.size() && v > 0;
            next.size = v;
        } else if (body == "/b" || body == "/i" || body == "/color" || body == "/size") {
            // A closing tag pops the latest style, whatever opened it. With only the base style
            // left it stays as text, so the stack never empties.
            push = false;
            known = stack.size() > 1;
        } else if (body.starts_with("sprite")) {
            const auto atlas = Attribute(body, "sprite");
            const auto name = Attribute(body, "name");
            known = name.has_value();
            if (known) {
                // Earlier text must go out first to keep the order. The sprite takes the current
                // style and leaves the stack alone.
                flush();
                const Style& s = stack.back();
                runs.push_back({{}, s.color, s.size, s.bold, s.italic, std::string(atlas.value_or("")), std::string(*name)});
                i = close + 1;
                continue;
            }
        } else {
            known = false;
        }
        if (!known) {
            // Only the opening bracket is kept as text and scanning resumes right after it, so a
            // valid tag that follows a stray bracket is still recognised.
            pending += ch;
            ++i;
            continue;
        }
        // The pending text belongs to the old style, so it must go out before the stack changes.
        flush();
        if (push)
            stack.push_back(next);
        else
            stack.pop_back();
        i = close + 1;
    }
    flush();
    return runs;
}

}  // namespace folimo
