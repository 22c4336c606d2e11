#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/records/PictureBooks.h"
#include "platform/json/Entity.h"

namespace folimo {

// One card of a home section: a single book (contentType 3) or a collection (2).
struct CategoryPositionConten {
    std::int64_t contentId = 0;
    std::optional<std::string> name;
    int contentType = 0;
    int rowNum = 0;  // 1: first row, anything else: second row
    int rowNumSort = 0;
    int styleType = 0;
    std::optional<std::string> coverImg;
    std::optional<std::string> background;
    int relationType = 0;
    std::optional<std::string> relationContent;
    std::optional<std::string> relationContentAb;
    std::vector<std::shared_ptr<PictureBooks>> pictureBookList;
};
FOLIMO_ENTITY(CategoryPositionConten, contentId, name, contentType, rowNum, rowNumSort, styleType, coverImg, background,
              relationType, relationContent, relationContentAb, pictureBookList)

}  // namespace folimo
