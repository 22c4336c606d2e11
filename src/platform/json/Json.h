#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace folimo::json {

using Json = nlohmann::ordered_json;

inline constexpr int kMaxJsonDepth = 256;

// Parses without exceptions; null for text that is not JSON or nested deeper than
// kMaxJsonDepth (error says why, never the text).
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

// One line, members in their stored order; invalid UTF-8 in strings becomes U+FFFD.
std::string DumpCompact(const Json& value);
// Two blanks of indentation per level; invalid UTF-8 replaced as above.
std::string DumpIndented(const Json& value);

// The member `key` of an object, or null when value is not an object or has no such member.
const Json* Find(const Json& value, std::string_view key);

// A string as it stands, or a number as its decimal text; null for anything else.
std::optional<std::string> TextOf(const Json& value);
std::optional<std::string> TextOf(const Json& object, std::string_view key);

// A whole number that fits 64 bits, given as a number or as a numeric text.
std::optional<std::int64_t> Int64Of(const Json& value);
std::optional<std::int64_t> Int64Of(const Json& object, std::string_view key);

}  // namespace folimo::json
