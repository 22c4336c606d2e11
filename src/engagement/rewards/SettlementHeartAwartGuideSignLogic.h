#pragma once

#include "engagement/rewards/HeartAwardBaseLogic.h"

namespace folimo {

// A guest at the reading-reward limit: the heart loops and the panel offers the hearts a
// sign-up would bring, until the child closes it or goes to sign up.
class SettlementHeartAwartGuideSignLogic : public HeartAwardBaseLogic {
public:
    using HeartAwardBaseLogic::HeartAwardBaseLogic;

    void InitUI() override;
    void AddEvent() override;
    void RemoveEvent() override;
    void CloseHand();
    void SignUpHand();

private:
    ListenerId closeClick_ = 0;
    ListenerId signUpClick_ = 0;
};

}  // namespace folimo
