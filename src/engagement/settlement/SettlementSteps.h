#pragma once

#include "engagement/settlement/SettlementBaseLogic.h"

namespace folimo {

// Nothing to award.
class SettlementDefaultLogic : public SettlementBaseLogic {
public:
    using SettlementBaseLogic::SettlementBaseLogic;
};

// The hearts of this reading.
class UserAwardLogic : public SettlementBaseLogic {
public:
    using SettlementBaseLogic::SettlementBaseLogic;
    void InitUI() override;
};

// The sticker this reading gained.
class UserAtlasGetLogic : public SettlementBaseLogic {
public:
    using SettlementBaseLogic::SettlementBaseLogic;
    void InitUI() override;
};

// A parent who reached today's reading-reward limit.
class AccountUserAwardLimitLogic : public SettlementBaseLogic {
public:
    using SettlementBaseLogic::SettlementBaseLogic;
    void InitUI() override;
};

// A guest who reached the limit: the heart panel offers the sign-up.
class NoAccountUserLimitAwardLogic : public SettlementBaseLogic {
public:
    using SettlementBaseLogic::SettlementBaseLogic;
    void InitUI() override;
};

}  // namespace folimo
