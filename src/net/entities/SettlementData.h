#pragma once

#include <memory>

#include "net/entities/AtlasRecordResult.h"
#include "platform/json/Entity.h"

namespace folimo {

// What a finished book earned, as its report answers it; null parts earned nothing.
struct SettlementData {
    std::shared_ptr<AtlasRecordResult> atlasRecordResult;
};
FOLIMO_ENTITY(SettlementData, atlasRecordResult)

}  // namespace folimo
