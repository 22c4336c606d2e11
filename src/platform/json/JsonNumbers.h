#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

// Conversions shared by the entity reader and the field helpers.
namespace folimo::json::detail {

using Json = nlohmann::ordered_json;

// A whole number as sign and magnitude, so that every 64-bit signed and unsigned value fits.
struct Whole {
    bool negative = false;
    std::uint64_t magnitude = 0;
};

// From an integer, a float with no fraction, or a decimal text of digits ("-12"); null otherwise.
std::optional<Whole> WholeNumber(const Json& value);

template <std::integral T>
std::optional<T> Fit(const Whole& whole) {
    if (!whole.negative) {
        if (!std::in_range<T>(whole.magnitude)) return std::nullopt;
        return static_cast<T>(whole.magnitude);
    }
    constexpr std::uint64_t kMinMagnitude = std::uint64_t{1} << 63;
    if (whole.magnitude > kMinMagnitude) return std::nullopt;
    const std::int64_t value =
        whole.magnitude == kMinMagnitude ? INT64_MIN : -static_cast<std::int64_t>(whole.magnitude);
    if (!std::in_range<T>(value)) return std::nullopt;
    return static_cast<T>(value);
}

// From any number or a numeric text; null for non-finite values and anything else.
std::optional<double> RealNumber(const Json& value);

// From a boolean, a whole number (non-zero is true) or the text "true"/"false" in any case.
std::optional<bool> Boolean(const Json& value);

// A string as it stands, or a number as its shortest decimal text.
std::optional<std::string> NumberOrText(const Json& value);

// The double whose shortest text equals the float's (0.1f is written as 0.1).
double WidenForText(float value);

}  // namespace folimo::json::detail
