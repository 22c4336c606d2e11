/*
 * Lets components be made by name and copied without knowing their type. The macro at the end
 * calls Register while static variables are initialised; Register fills an Entry and Add files it
 * under both name and type, ready for Find and Create.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "platform/runtime/Component.h"
#include "platform/runtime/TypeKey.h"

namespace folimo {

// Type name to factory, so layouts can name components and Instantiate can copy them.
class ComponentRegistry {
public:
    // Either function is empty if the type lacks the matching constructor, so test it before
    // calling.
    struct Entry {
        std::string name;
        std::function<std::unique_ptr<Component>()> create;
        std::function<std::unique_ptr<Component>(const Component&)> clone;
    };

    static ComponentRegistry& Global();

    template <class T>
    static bool Register(std::string name) {
        // Stops the build if T has a RemapAfterClone that can be called from here.
        static_assert(!requires(T& c, const CloneMap& map) { c.RemapAfterClone(map); },
                      "list reference fields in the layout schema: Instantiate remaps them from there (README, Code)");
        Entry e;
        e.name = std::move(name);
        if constexpr (std::is_default_constructible_v<T>) e.create = [] { return std::make_unique<T>(); };
        // The cast needs c to be a T, which holds when the entry was found from c itself.
        if constexpr (std::is_copy_constructible_v<T>)
            e.clone = [](const Component& c) { return std::make_unique<T>(static_cast<const T&>(c)); };
        Global().Add(KeyOf<T>(), std::move(e));
        return true;
    }

    const Entry* Find(std::string_view name) const;
    const Entry* Find(const Component& c) const;
    std::unique_ptr<Component> Create(std::string_view name) const;

private:
    void Add(TypeKey type, Entry e);

    std::unordered_map<std::string, TypeKey> byName_;
    std::unordered_map<TypeKey, Entry> byType_;
};

// Type becomes part of a variable name, so it must be a plain identifier without a namespace.
#define FOLIMO_REGISTER_COMPONENT(Type) \
    [[maybe_unused]] static const bool folimo_registered_##Type = ::folimo::ComponentRegistry::Register<Type>(#Type)

}  // namespace folimo
