#include "engagement/rewards/HomePromptsContinue.h"

#include "framework/log/PicBookDebug.h"

namespace folimo {

void ContinueHomePrompts() {
    // Only when the notice came from the home prompts (LiuziShowLogic::OpenPath 1).
    PicBookDebug::Log("not built yet: LiuziShowLogic::OpenPath, MainUI::ToaseCheck");
}

}  // namespace folimo
