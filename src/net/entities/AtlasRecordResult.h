#pragma once

#include <memory>

#include "framework/records/AtlasResult.h"
#include "platform/json/Entity.h"

namespace folimo {

// The sticker part of a finished book's report answer.
struct AtlasRecordResult {
    bool atlasFlag = false;  // this reading gained a sticker
    int atlasType = 0;
    std::shared_ptr<AtlasResult> atlasResult;
};
FOLIMO_ENTITY(AtlasRecordResult, atlasFlag, atlasType, atlasResult)

}  // namespace folimo
