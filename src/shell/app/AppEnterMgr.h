#pragma once

#include "framework/core/Singleton.h"

namespace folimo {

// Whether the start-up flow has run in this app run.
class AppEnterMgr : public Singleton<AppEnterMgr> {
public:
    bool enterApp = false;
};

}  // namespace folimo
