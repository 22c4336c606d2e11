#pragma once

#include <cstdint>

#include "platform/json/Entity.h"

namespace folimo {

struct MyBooksIsLike {
    std::int32_t isLike = 0;  // 1: the book is a favourite
};
FOLIMO_ENTITY(MyBooksIsLike, isLike)

}  // namespace folimo
