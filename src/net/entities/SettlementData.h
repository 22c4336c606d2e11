#pragma once

#include <cstdint>
#include <memory>

#include "net/entities/AtlasRecordResult.h"
#include "platform/json/Entity.h"

namespace folimo {

// What a finished book earned, as its report answers it.
struct SettlementData {
    bool rewardsFlag = false;        // hearts were awarded for this reading
    std::int32_t rewardsType = 0;    // carried, not read
    std::int32_t rewardsCount = 0;   // hearts awarded
    bool rewardsLimitFlag = false;   // a limit of reading rewards was reached
    std::shared_ptr<AtlasRecordResult> atlasRecordResult;

    bool HasSticker() const { return atlasRecordResult && atlasRecordResult->atlasFlag; }
};
FOLIMO_ENTITY(SettlementData, rewardsFlag, rewardsType, rewardsCount, rewardsLimitFlag, atlasRecordResult)

}  // namespace folimo
