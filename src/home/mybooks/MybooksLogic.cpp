#include "home/mybooks/MybooksLogic.h"

#include "framework/log/PicBookDebug.h"

namespace folimo {

void MybooksLogic::Init() { PicBookDebug::Log("not built yet: MybooksLogic::Init"); }

}  // namespace folimo
