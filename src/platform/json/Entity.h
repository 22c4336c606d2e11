#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/json/Codec.h"
#include "platform/json/ForEach.h"
#include "platform/json/Json.h"

namespace folimo::json {

// Reads the listed fields of one entity from a JSON object. An absent key or a null
// leaves the field at its default; the first field of a wrong type fails the whole read.
class EntityReader {
public:
    EntityReader(const Json& value, const char* type, std::string* error);

    template <class T>
    void Field(const char* key, T& field) {
        if (!ok_) return;
        auto it = value_.find(key);
        if (it == value_.end()) return;
        std::string why;
        if (!ReadValue(*it, field, why)) Fail(key, why);
    }

    bool ok() const { return ok_; }

private:
    void Fail(const char* key, const std::string& why);

    const Json& value_;
    const char* type_;
    std::string* error_;
    bool ok_ = true;
};

// Logs why a text could not be read (never the text itself).
void LogReadFailure(const std::string& why);

// Any supported type (an entity, a list of them, a number...) from JSON text; null and a
// log line when the text is not JSON or has the wrong shape.
template <class T>
std::optional<T> ParseAs(std::string_view text, std::string* error = nullptr) {
    std::string why;
    auto parsed = ParseJson(text, &why);
    T out{};
    if (parsed && parsed->is_null() && !detail::kIsOptional<T>)
        why = "null where a value was expected";
    else if (parsed && ReadValue(*parsed, out, why))
        return out;
    LogReadFailure(why);
    if (error) *error = std::move(why);
    return std::nullopt;
}

// Compact JSON text of any supported value, fields in declaration order.
template <class T>
std::string ToText(const T& value) {
    return DumpCompact(WriteValue(value));
}

}  // namespace folimo::json

#define FOLIMO_ENTITY_READ_FIELD(field) folimo_reader.Field(#field, folimo_value.field);
#define FOLIMO_ENTITY_WRITE_FIELD(field) folimo_json[#field] = ::folimo::json::WriteValue(folimo_value.field);

// Declares FromJson and ToJson for a plain struct, at namespace scope beside it. The JSON
// keys are the field names; fields are written in the order listed. A struct local to a file
// may use only one of the two.
#define FOLIMO_ENTITY(Type, ...)                                                                  \
    [[maybe_unused]] inline bool FromJson(const ::folimo::json::Json& folimo_json, Type& folimo_out, \
                                          std::string* folimo_error = nullptr) {                  \
        Type folimo_value{};                                                                      \
        ::folimo::json::EntityReader folimo_reader(folimo_json, #Type, folimo_error);            \
        FOLIMO_FOR_EACH(FOLIMO_ENTITY_READ_FIELD, __VA_ARGS__)                                    \
        if (!folimo_reader.ok()) return false;                                                    \
        folimo_out = std::move(folimo_value);                                                     \
        return true;                                                                              \
    }                                                                                             \
    [[maybe_unused]] inline ::folimo::json::Json ToJson(const Type& folimo_value) {              \
        (void)folimo_value;                                                                       \
        ::folimo::json::Json folimo_json = ::folimo::json::Json::object();                        \
        FOLIMO_FOR_EACH(FOLIMO_ENTITY_WRITE_FIELD, __VA_ARGS__)                                   \
        return folimo_json;                                                                       \
    }
