#pragma once

#include <cstdint>

#include "platform/json/Entity.h"

namespace folimo {

// The answer to a reading start: the id the later reports of this reading send back.
struct ReadingResponse {
    std::int64_t traceId = 0;
};
FOLIMO_ENTITY(ReadingResponse, traceId)

}  // namespace folimo
