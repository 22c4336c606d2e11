#pragma once

#include <cstdint>
#include <vector>

#include "net/entities/CategoryPositionConten.h"
#include "platform/json/Entity.h"

namespace folimo {

// The kinds of home section, as positionType numbers them.
enum class CategoryTyoe { card = 1, photo = 2, strip = 3, operation = 4 };

// One section of a home tab.
struct CategoryPosition {
    std::int64_t categoryPositionId = 0;
    int positionType = 0;  // a CategoryTyoe
    std::vector<CategoryPositionConten> categoryPositionContentList;
};
FOLIMO_ENTITY(CategoryPosition, categoryPositionId, positionType, categoryPositionContentList)

}  // namespace folimo
