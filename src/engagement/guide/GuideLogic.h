#pragma once

#include "framework/core/LogicBase.h"
#include "platform/tasks/Task.h"

namespace folimo {

class LogicMgr;

// The guides' logic module: the guide steps from the server.
class GuideLogic : public LogicBase {
public:
    // True once the guide step list has loaded.
    virtual Task<bool> GetGuideDataList();

protected:
    friend class LogicMgr;
    GuideLogic() = default;
};

}  // namespace folimo
