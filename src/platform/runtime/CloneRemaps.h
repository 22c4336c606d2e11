#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/TypeKey.h"

namespace folimo {

// What Instantiate points into the copy, per component type: each reference field that
// the type's layout schema lists (SchemaBuilder adds it), so a field is named only once.
class CloneRemaps {
public:
    using Remap = std::function<void(Component&, const CloneMap&)>;

    static CloneRemaps& Global();
    void Add(TypeKey type, Remap remap);
    // Type remaps the fields of base too.
    void Inherit(TypeKey type, TypeKey base);
    // Every listed field of clone's own type and of the types it inherits from.
    void Apply(Component& clone, const CloneMap& map) const;

private:
    std::unordered_map<TypeKey, std::vector<Remap>> remaps_;
    std::unordered_map<TypeKey, TypeKey> bases_;
};

}  // namespace folimo
