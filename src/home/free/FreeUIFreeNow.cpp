#include "framework/log/PicBookDebug.h"
#include "home/free/FreeUI.h"

namespace folimo {

void FreeUI::FreeNowBtnClick() { PicBookDebug::Log("not built yet: FreeUI::FreeNowBtnClick"); }

}  // namespace folimo
