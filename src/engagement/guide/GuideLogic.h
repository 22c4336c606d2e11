#pragma once

#include <functional>
#include <string>

#include "engagement/guide/GuideManager.h"
#include "framework/core/LogicBase.h"
#include "platform/tasks/Task.h"

namespace folimo {

class LogicMgr;

// The guides' logic module: the guide steps from the server.
class GuideLogic : public LogicBase {
public:
    // True once the guide step list has loaded.
    virtual Task<bool> GetGuideDataList();
    // Posts the guide language of the session's user; on success the device takes it too.
    // The answer's message goes to the caller, for a failure's toast.
    using LangAnswer = std::function<void(bool success, const std::string& message)>;
    void PostGuideLangFix(GuideConstant::LangType lang, LangAnswer responseCall);

protected:
    friend class LogicMgr;
    GuideLogic() = default;
};

}  // namespace folimo
