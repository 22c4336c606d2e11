/*
 * Looks up component entries by registered name or by an object's dynamic type. A name leads to a
 * type key and the key to the entry, so the entry itself is stored once.
 */
#include "platform/runtime/ComponentRegistry.h"

#include "platform/runtime/Log.h"

namespace folimo {

ComponentRegistry& ComponentRegistry::Global() {
    // Filled by static registrars before main and read-only afterwards.
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Add(TypeKey type, Entry e) {
    // Comes first because the next line moves e away, name included.
    byName_.insert_or_assign(e.name, type);
    byType_.insert_or_assign(type, std::move(e));
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    if (it == byName_.end()) return nullptr;
    return &byType_.at(it->second);
}

const ComponentRegistry::Entry* ComponentRegistry::Find(const Component& c) const {
    auto it = byType_.find(&typeid(c));
    return it == byType_.end() ? nullptr : &it->second;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    const Entry* e = Find(name);
    // Null for an unknown name, and for a type without a default constructor, whose create is
    // empty.
    if (!e || !e->create) return nullptr;
    return e->create();
}

}  // namespace folimo
