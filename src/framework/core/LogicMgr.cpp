/*
 * Logs failed module creation here, so LogicMgr.h needn't include PicBookDebug.h.
 */
#include "framework/core/LogicMgr.h"

#include "framework/log/PicBookDebug.h"

namespace folimo {

void LogicMgr::LogCreationFailed() { PicBookDebug::LogError("创建实例失败，请检查。"); }

}  // namespace folimo
