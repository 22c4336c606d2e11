#include "home/free/FreeUI.h"

#include "framework/log/PicBookDebug.h"
#include "platform/runtime/ComponentRegistry.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(FreeUI);

void FreeUI::Init(const HomeFreeResult&) { PicBookDebug::Log("not built yet: FreeUI::Init"); }

}  // namespace folimo
