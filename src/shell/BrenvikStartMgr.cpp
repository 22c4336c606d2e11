#include "shell/BrenvikStartMgr.h"

#include "framework/tick/Tick.h"
#include "platform/runtime/ComponentRegistry.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(BrenvikStartMgr);

void BrenvikStartMgr::Update() { Tick::Update(); }
void BrenvikStartMgr::LateUpdate() { Tick::LateUpdate(); }
void BrenvikStartMgr::FixedUpdate() { Tick::FixedUpdate(); }

}  // namespace folimo
