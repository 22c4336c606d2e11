/*
 * Keeps the page pointer and its own copy of the report's answer for one reward step, runs
 * InitData before InitUI, and passes ownership of a heart award to the panel it opens.
 */
#include "engagement/settlement/SettlementBaseLogic.h"

#include <utility>

#include "engagement/rewards/HeartAwardData.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"

namespace folimo {

SettlementBaseLogic::SettlementBaseLogic(SettlementPanel* panel, std::optional<SettlementData> data)
    : panel(panel), data(std::move(data)) {}

void SettlementBaseLogic::Start() {
    InitData();
    InitUI();
}

void SettlementBaseLogic::OpenHeartAwardPanel(std::shared_ptr<HeartAwardData> award) {
    ClassExtent::openUI(this, UILayoutConstants::HeartAwardPath, UILayoutConstants::HeartAwardName, std::move(award));
}

}  // namespace folimo
