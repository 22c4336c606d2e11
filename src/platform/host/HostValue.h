#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace folimo {

// An argument or result of a host method: nothing, a text, an integer or a boolean.
class HostValue {
public:
    HostValue() = default;
    HostValue(std::string text) : value_(std::move(text)) {}
    HostValue(const char* text) : value_(std::string(text)) {}
    HostValue(int number) : value_(number) {}
    HostValue(bool flag) : value_(flag) {}

    bool empty() const { return std::holds_alternative<std::monostate>(value_); }
    // Null when the value is of another kind.
    const std::string* text() const { return std::get_if<std::string>(&value_); }
    std::optional<int> integer() const;
    std::optional<bool> boolean() const;

    friend bool operator==(const HostValue&, const HostValue&) = default;

private:
    std::variant<std::monostate, std::string, int, bool> value_;
};

inline std::optional<int> HostValue::integer() const {
    if (auto* n = std::get_if<int>(&value_)) return *n;
    return std::nullopt;
}

inline std::optional<bool> HostValue::boolean() const {
    if (auto* b = std::get_if<bool>(&value_)) return *b;
    return std::nullopt;
}

}  // namespace folimo
