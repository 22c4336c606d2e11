/*
 * Turns the text of a Range header and a file size into the span of bytes to send, checking the
 * unit, the single range and its two ends in turn; a header that fails one of these syntax checks
 * gives the default value, Whole.
 */
#include "ByteRange.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace folimo::devserver {

namespace {
std::optional<std::uint64_t> Number(std::string_view s) {
    std::uint64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character that is no digit, so the end pointer must be
    // compared too, or 12x would pass as 12.
    if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}
}  // namespace

ByteRange ByteRange::Parse(std::string_view header, std::uint64_t size) {
    constexpr std::string_view kUnit = "bytes=";
    if (!header.starts_with(kUnit)) return {};
    const std::string_view spec = header.substr(kUnit.size());
    const auto dash = spec.find('-');
    if (dash == std::string_view::npos || spec.find(',') != std::string_view::npos) return {};
    const auto from = spec.substr(0, dash);
    const auto to = spec.substr(dash + 1);
    if (from.empty()) {  // the last n bytes
        const auto n = Number(to);
        if (!n) return {};
        if (*n == 0 || size == 0) return {Kind::Unsatisfiable};
        // With size 1000, "-200" gives 800 to 999, and "-5000" gives 0 to 999.
        return {Kind::Part, *n >= size ? 0 : size - *n, size - 1};
    }
    const auto first = Number(from);
    // An open end such as "500-" becomes the largest value, which the min below lowers to size -
    // 1.
    const auto last = to.empty() ? std::optional<std::uint64_t>(UINT64_MAX) : Number(to);
    if (!first || !last || *last < *first) return {};
    // An empty file ends here, so size - 1 below cannot wrap.
    if (*first >= size) return {Kind::Unsatisfiable};
    return {Kind::Part, *first, std::min(*last, size - 1)};
}

}  // namespace folimo::devserver
