#include "framework/log/PicBookDebug.h"
#include "home/main/MainUI.h"

namespace folimo {

void MainUI::SignBtnClickEvent() { PicBookDebug::Log("not built yet: MainUI::SignBtnClickEvent"); }

}  // namespace folimo
