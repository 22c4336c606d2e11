#include "framework/core/LogicMgr.h"

namespace folimo {

void LogicMgr::LogCreationFailed() { PlatformLog::Error("创建实例失败，请检查。"); }

}  // namespace folimo
