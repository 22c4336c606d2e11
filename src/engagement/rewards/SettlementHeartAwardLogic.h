#pragma once

#include "engagement/rewards/HeartAwardBaseLogic.h"

namespace folimo {

// Hearts for a finished book: the heart loops for a second, leaves, and the panel closes,
// handing the reward chain on with "HeartAwardName".
class SettlementHeartAwardLogic : public HeartAwardBaseLogic {
public:
    using HeartAwardBaseLogic::HeartAwardBaseLogic;

    static constexpr double kLoopSeconds = 1;

    void AppearPlayComplete() override;
    void DisappearPlayComplete() override;
    void RemoveEvent() override;
    void DelayTimeComplete();

protected:
    // The loop, then the disappear a second later; type 2 shares these steps.
    void LoopThenLeave();
    void CancelLeave();
};

}  // namespace folimo
