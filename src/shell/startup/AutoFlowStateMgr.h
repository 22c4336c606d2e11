#pragma once

#include "framework/core/SingletonBase.h"

namespace folimo {

// The start-up flow: the automatic login from what was saved on the device.
class AutoFlowStateMgr : public SingletonBase<AutoFlowStateMgr> {
public:
    void InitAutoFlowStateMgr();
    // Marks the flow as run (AppEnterMgr::enterApp), then runs the automatic login.
    void Start();
};

}  // namespace folimo
