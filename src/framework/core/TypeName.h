#pragma once

#include <string>
#include <typeinfo>

namespace folimo {

// The full name of a type ("folimo::UserMgr"), the key of logic modules and the
// text of singleton errors.
std::string DemangledName(const std::type_info& type);

template <class T>
std::string FullTypeName() {
    return DemangledName(typeid(T));
}

}  // namespace folimo
