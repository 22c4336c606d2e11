#include "engagement/rewards/HomePromptsContinue.h"

#include "framework/core/LogicMgr.h"
#include "home/liuzi/LiuziShowLogic.h"
#include "home/main/MainUI.h"

namespace folimo {

void ContinueHomePrompts() {
    // Only a notice reached from the home screen's pop-ups hands the chain back.
    const auto* path = LogicMgr::Instance().GetLogicObjectByType<LiuziShowLogic>();
    if (!path || path->OpenPath != 1) return;
    if (MainUI* home = MainUI::Instance()) home->ToaseCheck();
}

}  // namespace folimo
