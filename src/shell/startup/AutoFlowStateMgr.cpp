#include "shell/startup/AutoFlowStateMgr.h"

#include "framework/log/PicBookDebug.h"
#include "shell/app/AppEnterMgr.h"

namespace folimo {

void AutoFlowStateMgr::InitAutoFlowStateMgr() { PicBookDebug::Log("not built yet: AutoFlowStateMgr::InitAutoFlowStateMgr"); }

void AutoFlowStateMgr::Start() {
    AppEnterMgr::instance().enterApp = true;
    PicBookDebug::Log("not built yet: AutoFlowStateMgr::Start");
}

}  // namespace folimo
