#include "platform/webview/WebViewMessage.h"

#include <cctype>

namespace folimo {

namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// "+" is a blank in a query only; a broken escape stays as written.
std::string Decode(std::string_view s, bool plusIsBlank) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+' && plusIsBlank) {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
            // Two hex digits make one byte: "%2F" gives 2 * 16 + 15 = 47, a "/". Skipping both
            // digits keeps them from being copied as text.
            out += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

bool IsSchemeChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}
}  // namespace

std::optional<WebViewMessage> WebViewMessage::Parse(std::string_view url) {
    const auto colon = url.find("://");
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    for (std::size_t i = 0; i < colon; ++i)
        if (!IsSchemeChar(url[i])) return std::nullopt;
    WebViewMessage m;
    m.rawMessage = std::string(url);
    for (std::size_t i = 0; i < colon; ++i) m.scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
    std::string_view rest = url.substr(colon + 3);
    // The fragment goes first, so a "?" behind the "#" never starts a query.
    if (const auto hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
    std::string_view query;
    if (const auto q = rest.find('?'); q != std::string_view::npos) {
        query = rest.substr(q + 1);
        rest = rest.substr(0, q);
    }
    while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    while (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    m.path = Decode(rest, false);
    while (!query.empty()) {
        const auto amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        if (!pair.empty()) {
            const auto eq = pair.find('=');
            // A key without "=" gets an empty value, and a repeated key keeps its last one:
            // "a=1&a=2&b" gives a = "2" and b = "".
            m.args[Decode(pair.substr(0, eq), true)] = eq == std::string_view::npos ? std::string() : Decode(pair.substr(eq + 1), true);
        }
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return m;
}

std::optional<WebViewMessage> WebViewMessage::FromBridgeText(std::string_view text, std::string_view scheme) {
    if (scheme.empty()) return std::nullopt;
    std::string_view rest = text;
    const auto prefixed = [&] {
        // The scheme must be followed by ":", so a name that merely begins with the same letters
        // is left whole.
        if (rest.size() <= scheme.size() || rest[scheme.size()] != ':') return false;
        for (std::size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(rest[i])) != std::tolower(static_cast<unsigned char>(scheme[i])))
                return false;
        return true;
    };
    if (prefixed()) {
        rest.remove_prefix(scheme.size() + 1);
        while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    }
    auto m = Parse(std::string(scheme) + "://" + std::string(rest));
    if (!m) return std::nullopt;
    // Parse stored the rebuilt address here; callers get the text as it was posted.
    m->rawMessage = std::string(text);
    m->path = m->path.substr(0, m->path.find('/'));
    return m;
}

}  // namespace folimo
