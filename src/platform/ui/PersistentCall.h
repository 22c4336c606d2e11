#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>

#include "platform/runtime/Component.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Ref.h"

namespace folimo {

// The argument a layout-bound call passes: the event's own value or one fixed in the layout.
struct ActionValue {
    std::variant<std::monostate, bool, long long, double, std::string, Vector2> value;

    template <class A>
    static ActionValue From(const A& a) {
        if constexpr (std::is_same_v<A, bool>)
            return {a};
        else if constexpr (std::is_integral_v<A>)
            return {static_cast<long long>(a)};
        else if constexpr (std::is_floating_point_v<A>)
            return {static_cast<double>(a)};
        else if constexpr (std::is_convertible_v<A, std::string>)
            return {std::string(a)};
        else if constexpr (std::is_same_v<A, Vector2>)
            return {a};
        else
            return {};
    }
};

// "Type.Method" names that layouts bind control events to.
class UiActionRegistry {
public:
    using Action = std::function<void(Component&, const ActionValue&)>;
    struct Entry {
        std::string type;
        Action action;
    };

    static UiActionRegistry& Global();
    void Add(std::string type, std::string method, Action action);
    const Entry* Find(std::string_view type, std::string_view method) const;

    // Owner is T or a base of it, so an inherited method is bound under T's name.
    template <class T, class Owner, class R, class... P>
    static bool Register(std::string type, std::string method, R (Owner::*fn)(P...)) {
        static_assert(std::is_base_of_v<Owner, T>);
        static_assert(sizeof...(P) <= 1, "a layout-bound method takes at most one argument");
        Global().Add(std::move(type), std::move(method), [fn](Component& c, const ActionValue& v) {
            auto& self = static_cast<T&>(c);
            if constexpr (sizeof...(P) == 0) {
                (self.*fn)();
            } else {
                (self.*fn)(Convert<std::remove_cvref_t<P>>(v)...);
            }
        });
        return true;
    }

    template <class Arg>
    static Arg Convert(const ActionValue& v) {
        if (const auto* b = std::get_if<bool>(&v.value)) {
            if constexpr (std::is_arithmetic_v<Arg>) return static_cast<Arg>(*b);
        }
        if (const auto* i = std::get_if<long long>(&v.value)) {
            if constexpr (std::is_arithmetic_v<Arg>) return static_cast<Arg>(*i);
        }
        if (const auto* d = std::get_if<double>(&v.value)) {
            if constexpr (std::is_arithmetic_v<Arg>) return static_cast<Arg>(*d);
        }
        if (const auto* s = std::get_if<std::string>(&v.value)) {
            if constexpr (std::is_constructible_v<Arg, std::string>) return Arg(*s);
        }
        if (const auto* p = std::get_if<Vector2>(&v.value)) {
            if constexpr (std::is_same_v<Arg, Vector2>) return *p;
        }
        return Arg{};
    }

private:
    std::unordered_map<std::string, Entry> entries_;
};

#define FOLIMO_REGISTER_UI_ACTION(Type, Method)                                                       \
    [[maybe_unused]] static const bool folimo_action_##Type##_##Method =                               \
        ::folimo::UiActionRegistry::Register<Type>(#Type, #Method, &Type::Method)

// A call bound in a layout: a method of a component type on a node of the same layout,
// with the event's value or a fixed argument.
struct PersistentCall {
    Ref<Node> target;
    std::string componentType;
    std::string method;
    std::optional<ActionValue> argument;  // empty: pass the event's own value

    void Invoke(const ActionValue& eventValue) const;
    void Remap(const CloneMap& map) { target.Remap(map); }
};

}  // namespace folimo
