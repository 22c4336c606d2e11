#include "engagement/settlement/SettlementPanel.h"

#include "framework/log/PicBookDebug.h"
#include "platform/runtime/ComponentRegistry.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(SettlementPanel);

void SettlementPanel::InitLogic(std::optional<SettlementData> data) {
    settlementData = std::move(data);
    PicBookDebug::Log("not built yet: SettlementPanel reward chain");
}

}  // namespace folimo
