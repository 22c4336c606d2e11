/*
 * Builds the output in one left-to-right scan, settling doubled braces before items, so "{{{0}}}"
 * with the argument x gives "{x}". Inserted arguments are not scanned again, so braces in them
 * stay as they are.
 */
#include "framework/localization/FormatItems.h"

#include <charconv>

namespace folimo {

std::string FillFormatItems(std::string_view text, const std::vector<std::string>& args, bool& missing) {
    missing = false;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool doubled = i + 1 < text.size() && text[i + 1] == c;
        if ((c == '{' || c == '}') && doubled) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const auto close = text.find('}', i + 1);
            const std::string_view digits =
                close == std::string_view::npos ? std::string_view() : text.substr(i + 1, close - i - 1);
            std::size_t index = 0;
            const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            // The whole span must be one number in range: "{1a}", "{-1}", "{}" and an index too
            // large for size_t fall through, and the brace is copied like ordinary text.
            if (!digits.empty() && ec == std::errc() && end == digits.data() + digits.size()) {
                if (index < args.size())
                    out += args[index];
                else {
                    out.append(text.substr(i, close - i + 1));
                    missing = true;
                }
                i = close;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace folimo
