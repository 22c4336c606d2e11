/*
 * Maps C++ types to JSON and back, choosing a Codec at compile time from the static type.
 * ReadValue is the entry for fields and elements: it deals with null, then hands over to the
 * codec, and the container codecs call it again for what they hold. A failure travels up as text
 * in why, with each container putting its index or key in front. The codecs here for scalars and
 * containers set out only on success, so a failed read leaves the old value.
 */
#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/json/Json.h"
#include "platform/json/JsonNumbers.h"

namespace folimo::json {

// How one field type is read from and written to JSON. Read sees a value that is not
// null and says why it failed; Write never fails. Beside exact types, text fields take a
// number (as its decimal text), number fields take a numeric text, and true/false fields
// take 0/1 or "true"/"false"; anything else is a failure.
template <class T>
struct Codec;

namespace detail {
// True for types with a matching FromJson and ToJson. The calls are found by argument-dependent
// lookup, so both must be declared in the type's own namespace.
template <class T>
concept Entity = requires(const Json& j, T& out, const T& in, std::string* error) {
    { FromJson(j, out, error) } -> std::same_as<bool>;
    { ToJson(in) } -> std::same_as<Json>;
};

// Tells ReadValue to empty an optional on null, and lets ParseAs accept a bare null for one.
template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;
}  // namespace detail

// A present value into out: null leaves out at its default (an optional becomes empty).
template <class T>
bool ReadValue(const Json& value, T& out, std::string& why) {
    // Handled before the codec is chosen, so codecs need no null case of their own. A null into an
    // int field that starts at 5 leaves 5.
    if (value.is_null()) {
        if constexpr (detail::kIsOptional<T>) out.reset();
        return true;
    }
    return Codec<T>::Read(value, out, why);
}

template <class T>
Json WriteValue(const T& value) {
    return Codec<T>::Write(value);
}

// The number 42 reads as "42"; true, a list or an object fails.
template <>
struct Codec<std::string> {
    static bool Read(const Json& value, std::string& out, std::string& why) {
        auto text = detail::NumberOrText(value);
        if (!text) {
            why = "expected text";
            return false;
        }
        out = std::move(*text);
        return true;
    }
    static Json Write(const std::string& value) { return value; }
};

template <>
struct Codec<bool> {
    static bool Read(const Json& value, bool& out, std::string& why) {
        auto flag = detail::Boolean(value);
        if (!flag) {
            why = "expected true or false";
            return false;
        }
        out = *flag;
        return true;
    }
    static Json Write(bool value) { return value; }
};

// bool counts as integral in C++, but has its own codec above.
template <std::integral T>
    requires(!std::same_as<T, bool>)
struct Codec<T> {
    static bool Read(const Json& value, T& out, std::string& why) {
        auto whole = detail::WholeNumber(value);
        if (!whole) {
            why = "expected a whole number";
            return false;
        }
        // Separate from the step above so the two messages differ: 1.5 is not a whole number,
        // while 300 for an 8-bit unsigned field is out of range.
        auto fitted = detail::Fit<T>(*whole);
        if (!fitted) {
            why = "number out of range";
            return false;
        }
        out = *fitted;
        return true;
    }
    static Json Write(T value) { return value; }
};

template <std::floating_point T>
struct Codec<T> {
    static bool Read(const Json& value, T& out, std::string& why) {
        auto real = detail::RealNumber(value);
        if (!real) {
            why = "expected a number";
            return false;
        }
        // Casting a double beyond the range of float is undefined, so 1e39 must stop here. For
        // double the test cannot fire, as RealNumber gives finite values only.
        if (std::fabs(*real) > static_cast<double>(std::numeric_limits<T>::max())) {
            why = "number out of range";
            return false;
        }
        out = static_cast<T>(*real);
        return true;
    }
    static Json Write(T value) {
        // A plain conversion to double would put 0.10000000149011612 in the text for 0.1f.
        if constexpr (std::same_as<T, float>) return detail::WidenForText(value);
        return value;
    }
};

// Enums travel as their underlying number, with that type's range check; whether the number
// matches an enumerator is not checked.
template <class T>
    requires std::is_enum_v<T>
struct Codec<T> {
    using Underlying = std::underlying_type_t<T>;
    static bool Read(const Json& value, T& out, std::string& why) {
        Underlying raw{};
        if (!Codec<Underlying>::Read(value, raw, why)) return false;
        out = static_cast<T>(raw);
        return true;
    }
    static Json Write(T value) { return Codec<Underlying>::Write(static_cast<Underlying>(value)); }
};

template <class T>
struct Codec<std::optional<T>> {
    static bool Read(const Json& value, std::optional<T>& out, std::string& why) {
        // Null has already been turned into an empty optional by ReadValue, so a value must be
        // present here. An empty optional is written as null and so reads back empty.
        T inner{};
        if (!Codec<T>::Read(value, inner, why)) return false;
        out = std::move(inner);
        return true;
    }
    static Json Write(const std::optional<T>& value) { return value ? Codec<T>::Write(*value) : Json(nullptr); }
};

template <class T>
struct Codec<std::vector<T>> {
    static bool Read(const Json& value, std::vector<T>& out, std::string& why) {
        if (!value.is_array()) {
            why = "expected a list";
            return false;
        }
        // Filled on the side and moved into out at the end, so a bad element does not leave half a
        // list.
        std::vector<T> items;
        items.reserve(value.size());
        for (const Json& element : value) {
            T item{};
            // A null element keeps its place with a default value: [1, null, 3] read as ints gives
            // 1, 0, 3.
            if (!ReadValue(element, item, why)) {
                // Only good elements are added, so the size is the index of the failing one: [1,
                // 2, "x"] as ints gives "[2]: expected a whole number".
                why = "[" + std::to_string(items.size()) + "]: " + why;
                return false;
            }
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    }
    static Json Write(const std::vector<T>& value) {
        Json array = Json::array();
        for (const T& item : value) array.push_back(Codec<T>::Write(item));
        return array;
    }
};

// A shared object (an entity held by several lists); null when absent or null.
template <class T>
struct Codec<std::shared_ptr<T>> {
    static bool Read(const Json& value, std::shared_ptr<T>& out, std::string& why) {
        // ReadValue returns on null before it gets here, so this serves direct calls to the codec.
        if (value.is_null()) {
            out.reset();
            return true;
        }
        // A new object per read: the same entity appearing in two lists comes back as two objects.
        auto item = std::make_shared<T>();
        if (!ReadValue(value, *item, why)) return false;
        out = std::move(item);
        return true;
    }
    static Json Write(const std::shared_ptr<T>& value) { return value ? Codec<T>::Write(*value) : Json(nullptr); }
};

// A JSON object read as a map from member name to value, written in key order.
template <class T>
struct Codec<std::map<std::string, T>> {
    static bool Read(const Json& value, std::map<std::string, T>& out, std::string& why) {
        if (!value.is_object()) {
            why = "expected an object";
            return false;
        }
        std::map<std::string, T> items;
        for (auto it = value.begin(); it != value.end(); ++it) {
            T item{};
            if (!ReadValue(it.value(), item, why)) {
                // Prefixes add up from the inside out, as in "scores: [1]: expected a whole
                // number".
                why = it.key() + ": " + why;
                return false;
            }
            items.emplace(it.key(), std::move(item));
        }
        out = std::move(items);
        return true;
    }
    static Json Write(const std::map<std::string, T>& value) {
        Json object = Json::object();
        // The map iterates in key order and the JSON object keeps insertion order, which together
        // give sorted output.
        for (const auto& [key, item] : value) object[key] = Codec<T>::Write(item);
        return object;
    }
};

// Kept as it stands: open data whose shape the reader decides later.
template <>
struct Codec<Json> {
    static bool Read(const Json& value, Json& out, std::string&) {
        out = value;
        return true;
    }
    static Json Write(const Json& value) { return value; }
};

// The entity's own message lands in why, so nested entities build a path such as "Outer.item:
// Inner.count: expected a whole number".
template <detail::Entity T>
struct Codec<T> {
    static bool Read(const Json& value, T& out, std::string& why) { return FromJson(value, out, &why); }
    static Json Write(const T& value) { return ToJson(value); }
};

}  // namespace folimo::json
