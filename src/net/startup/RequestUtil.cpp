#include "net/startup/RequestUtil.h"

#include "framework/log/PicBookDebug.h"

namespace folimo {

void RequestUtil::SetDataOk(std::string_view key) { PicBookDebug::Log("not built yet: RequestUtil::SetDataOk ", key); }

}  // namespace folimo
