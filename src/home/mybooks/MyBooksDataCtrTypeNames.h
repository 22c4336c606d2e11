#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

#include "home/mybooks/MyBooksDataCtrType.h"

namespace folimo {

// The list types as layouts name them.
inline const std::initializer_list<std::pair<std::string_view, MyBooksDataCtrType>> kMyBooksDataCtrTypeNames = {
    {"like", MyBooksDataCtrType::like},
    {"download", MyBooksDataCtrType::download},
    {"reading", MyBooksDataCtrType::reading},
    {"readEnd", MyBooksDataCtrType::readEnd},
    {"none", MyBooksDataCtrType::none},
};

}  // namespace folimo
