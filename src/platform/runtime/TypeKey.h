#pragma once

#include <typeinfo>

namespace folimo {

// A type's identity: the address of its type_info, one object per type in the program.
// Not std::type_index: libstdc++ compares type names there, and clang gives two types of
// one name in different files' anonymous namespaces the same name, so they would collide.
using TypeKey = const std::type_info*;

template <class T>
TypeKey KeyOf() {
    return &typeid(T);
}

}  // namespace folimo
