#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/records/PictureBooks.h"
#include "platform/json/Entity.h"

namespace folimo {

// One page of a My books list.
struct CommonPage {
    std::int32_t pageNum = 0;  // from 1
    std::int32_t pageSize = 0;
    std::int32_t totalPage = 0;
    std::int32_t total = 0;
    std::vector<std::shared_ptr<PictureBooks>> list;  // in the server's order
};
FOLIMO_ENTITY(CommonPage, pageNum, pageSize, totalPage, total, list)

}  // namespace folimo
