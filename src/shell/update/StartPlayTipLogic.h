#pragma once

#include <string>

#include "framework/core/LogicBase.h"
#include "platform/tasks/Task.h"

namespace folimo {

class LogicMgr;

// The start-up prompts: the update check, the guide tip and the new-login reward notice.
class StartPlayTipLogic : public LogicBase {
public:
    // Asks the server for its newest version; the answer goes to UpdateBtnClick.
    void GetUpdateInfo();
    // The update answer: opens the update prompt, or starts the start-up flow.
    void UpdateBtnClick(const std::string& resultData);
    // "OpenGuid" after 2 s of frame time; each call sends its own.
    Task<> ShowGuidTip();

    // The new-login reward answer: its rights are kept in the session until shown.
    void NewLoginReward(const std::string& resultData);
    void ShowIncentiveTip();
    // Shows the new-registration reward once: the rights are cleared whatever they held.
    void CheckNeedGivReward();

protected:
    friend class LogicMgr;
    StartPlayTipLogic() = default;

private:
    // Optional prompts show on the day a version is first offered and on the five days after.
    bool OfferOptionalUpdate();
};

}  // namespace folimo
