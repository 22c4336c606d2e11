/*
 * Holds, per component type, the functions that point a clone's references into its own copy.
 * Apply runs those of the clone's dynamic type first, then those of each base linked through
 * Inherit.
 */
#include "platform/runtime/CloneRemaps.h"

namespace folimo {

CloneRemaps& CloneRemaps::Global() {
    // Filled by static registrars before main and read-only afterwards.
    static CloneRemaps remaps;
    return remaps;
}

void CloneRemaps::Add(TypeKey type, Remap remap) { remaps_[type].push_back(std::move(remap)); }

void CloneRemaps::Inherit(TypeKey type, TypeKey base) { bases_.insert_or_assign(type, base); }

void CloneRemaps::Apply(Component& clone, const CloneMap& map) const {
    for (TypeKey type = &typeid(clone); type;) {
        if (auto it = remaps_.find(type); it != remaps_.end())
            for (const Remap& remap : it->second) remap(clone, map);
        // A type without remaps of its own still leads on to its base. The links must not form a
        // cycle, or the walk would not end.
        auto base = bases_.find(type);
        type = base == bases_.end() ? nullptr : base->second;
    }
}

}  // namespace folimo
