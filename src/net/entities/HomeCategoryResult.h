/*
 * Groups the tabs with one pair of optional icon strings that belongs to the strip as a whole, not
 * to each Category.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/entities/Category.h"
#include "platform/json/Entity.h"

namespace folimo {

// The home screen's tab strip.
struct HomeCategoryResult {
    std::optional<std::string> iconUnchecked;
    std::optional<std::string> iconSelected;
    std::vector<Category> categoryList;
};
FOLIMO_ENTITY(HomeCategoryResult, iconUnchecked, iconSelected, categoryList)

}  // namespace folimo
