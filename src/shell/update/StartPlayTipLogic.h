#pragma once

#include <string>

#include "framework/core/LogicBase.h"

namespace folimo {

class LogicMgr;

// The start-up prompts: the update check, the guide tip and the new-login reward notice.
class StartPlayTipLogic : public LogicBase {
public:
    // The new-login reward answer: its rights are kept in the session until shown.
    void NewLoginReward(const std::string& resultData);

protected:
    friend class LogicMgr;
    StartPlayTipLogic() = default;
};

}  // namespace folimo
