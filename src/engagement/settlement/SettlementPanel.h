#pragma once

#include <optional>

#include "framework/ui/UIBase.h"
#include "net/entities/SettlementData.h"

namespace folimo {

// The end-of-book page. The reading end opens it without data and starts it once the
// finished book's report has answered.
class SettlementPanel : public UIBase {
public:
    // What the report earned, or none (the page then takes its route without rewards).
    void InitLogic(std::optional<SettlementData> data);

    std::optional<SettlementData> settlementData;
};

}  // namespace folimo
