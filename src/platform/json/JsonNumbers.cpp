/*
 * Converts JSON values to numbers, flags and text without losing 64-bit integers on the way. Whole
 * numbers become sign and magnitude first and are narrowed by Fit later; texts must be numeric
 * from first to last character, with no blanks or plus sign.
 */
#include "platform/json/JsonNumbers.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace folimo::json::detail {

namespace {
std::optional<Whole> WholeFromText(std::string_view text) {
    Whole whole;
    // The sign is taken off by hand because from_chars refuses a minus for unsigned types. "-12"
    // gives negative with magnitude 12; "--5", "1.0" and "12a" fail.
    if (!text.empty() && text.front() == '-') {
        whole.negative = true;
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), whole.magnitude);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return whole;
}

std::optional<double> RealFromText(std::string_view text) {
    double out = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars also accepts "inf" and "nan", hence the finite check; "1e3" passes and "1e400"
    // fails as out of range.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(out))
        return std::nullopt;
    return out;
}

// The shortest digits that read back as the same double: 0.5 gives "0.5" and 3.0 gives "3".
std::string ShortestText(double value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}
}  // namespace

std::optional<Whole> WholeNumber(const Json& value) {
    // Must come before the signed test, which is true for unsigned values as well; as int64
    // anything from 2^63 up would turn negative.
    if (value.is_number_unsigned()) return Whole{false, value.get<std::uint64_t>()};
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        // Negated in unsigned arithmetic, since the smallest int64 has no positive counterpart: it
        // yields magnitude 2^63.
        return Whole{v < 0, v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v)};
    }
    if (value.is_number_float()) {
        const double v = value.get<double>();
        // Whole floats up to 2^64 convert exactly; anything beyond is out of every range.
        if (!std::isfinite(v) || std::trunc(v) != v || std::fabs(v) >= 18446744073709551616.0) return std::nullopt;
        return Whole{v < 0, static_cast<std::uint64_t>(std::fabs(v))};
    }
    if (value.is_string()) return WholeFromText(value.get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<double> RealNumber(const Json& value) {
    if (value.is_number()) {
        // Integers beyond 2^53 may be rounded here.
        const double v = value.get<double>();
        return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    }
    if (value.is_string()) return RealFromText(value.get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<bool> Boolean(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    // Integers only: 2 is true, while 1.0 and the text "1" give null.
    if (value.is_number_integer()) return value.get<std::int64_t>() != 0;
    if (value.is_string()) {
        std::string lower = value.get<std::string>();
        for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (lower == "true") return true;
        if (lower == "false") return false;
    }
    return std::nullopt;
}

std::optional<std::string> NumberOrText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    // Unsigned first here too, or 18446744073709551615 would be printed as "-1".
    if (value.is_number_unsigned()) return std::to_string(value.get<std::uint64_t>());
    if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
    if (value.is_number_float()) return ShortestText(value.get<double>());
    return std::nullopt;
}

// Goes through text: 0.1f prints as "0.1", which is then read as the double 0.1. Plain widening is
// the fallback.
double WidenForText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double out = value;
    if (ec == std::errc()) std::from_chars(buffer, end, out);
    return out;
}

}  // namespace folimo::json::detail
