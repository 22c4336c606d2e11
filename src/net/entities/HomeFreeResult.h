/*
 * Carries two separate book lists under one heading. The books are held through shared_ptr, so
 * copying this struct shares the PictureBooks objects, and an edit through one copy shows in the
 * other.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/records/PictureBooks.h"
#include "platform/json/Entity.h"

namespace folimo {

// The home screen's free-books block.
struct HomeFreeResult {
    std::int64_t id = 0;
    std::optional<std::string> name;
    std::optional<std::string> coverImg;
    std::optional<std::string> background;
    std::vector<std::shared_ptr<PictureBooks>> pictureBookList;
    std::vector<std::shared_ptr<PictureBooks>> recommendBookList;
};
FOLIMO_ENTITY(HomeFreeResult, id, name, coverImg, background, pictureBookList, recommendBookList)

}  // namespace folimo
