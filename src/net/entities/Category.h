#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/entities/CategoryPosition.h"
#include "platform/json/Entity.h"

namespace folimo {

// One tab of the home screen.
struct Category {
    std::int64_t categoryId = 0;
    std::optional<std::string> categoryName;    // Chinese
    std::optional<std::string> categoryEnName;  // English
    std::vector<CategoryPosition> categoryPositionList;

    // The English name only in the English interface.
    std::string GetShowName() const;
};
FOLIMO_ENTITY(Category, categoryId, categoryName, categoryEnName, categoryPositionList)

}  // namespace folimo
