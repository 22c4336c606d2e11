/*
 * Wraps the JSON library so that bad input comes back as null and not as an exception. The lookups
 * by key go through Find and then the single-value form, so a missing member and one of the wrong
 * type look alike to the caller.
 */
#include "platform/json/Json.h"

#include "platform/json/JsonNumbers.h"

namespace folimo::json {

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    // Copying and walking a value recurse once per level: deeper input would end the
    // stack, so it is refused while parsing (the parser itself does not recurse).
    bool tooDeep = false;
    // The outermost container starts at depth 0, so 256 levels pass and the 257th is refused.
    // Returning false drops values without stopping the parser; the flag stays set so nothing
    // further is kept.
    const Json::parser_callback_t limit = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= kMaxJsonDepth)
            tooDeep = true;
        return !tooDeep;
    };
    Json parsed = Json::parse(text.begin(), text.end(), limit, /*allow_exceptions=*/false);
    // Tested first, because dropped values can also leave the result discarded.
    if (tooDeep) {
        if (error) *error = "JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
    if (parsed.is_discarded()) {
        if (error) *error = "not valid JSON (" + std::to_string(text.size()) + " bytes)";
        return std::nullopt;
    }
    return parsed;
}

// The replace handler matters: the default one throws on invalid UTF-8.
std::string DumpCompact(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string DumpIndented(const Json& value) { return value.dump(2, ' ', false, Json::error_handler_t::replace); }

// The pointer aims into value and lasts only as long as that member does. A member holding null
// still gives a pointer.
const Json* Find(const Json& value, std::string_view key) {
    if (!value.is_object()) return nullptr;
    auto it = value.find(key);
    return it == value.end() ? nullptr : &*it;
}

std::optional<std::string> TextOf(const Json& value) { return detail::NumberOrText(value); }

std::optional<std::string> TextOf(const Json& object, std::string_view key) {
    const Json* member = Find(object, key);
    return member ? TextOf(*member) : std::nullopt;
}

std::optional<std::int64_t> Int64Of(const Json& value) {
    auto whole = detail::WholeNumber(value);
    return whole ? detail::Fit<std::int64_t>(*whole) : std::nullopt;
}

std::optional<std::int64_t> Int64Of(const Json& object, std::string_view key) {
    const Json* member = Find(object, key);
    return member ? Int64Of(*member) : std::nullopt;
}

}  // namespace folimo::json
