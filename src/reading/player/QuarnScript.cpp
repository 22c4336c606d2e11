/*
 * Converts values that cross between the app and the page's scripts: text is escaped on the way
 * out, while numbers and arguments fall back to a default on the way in. The functions keep no
 * state and report no errors.
 */
#include "reading/player/QuarnScript.h"

#include <charconv>
#include <cstdio>

namespace folimo {

std::string JsString(std::string_view text) {
    std::string out = "\"";
    out.reserve(text.size() + 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // U+2028 and U+2029 (E2 80 A8/A9) end a line inside an older engine's literal.
        if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            i += 2;
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            // Other bytes from 0x80 up are copied unchanged, so UTF-8 text stays intact.
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// The whole text must be a number that fits an int: "12" gives 12, while "12.5", "12s", "" and an
// overflowing value give 0. A minus sign is accepted, so "-3" gives -3.
int WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

std::string ArgumentOf(const std::map<std::string, std::string>& args, const std::string& key) {
    const auto it = args.find(key);
    return it == args.end() ? std::string() : it->second;
}

}  // namespace folimo
