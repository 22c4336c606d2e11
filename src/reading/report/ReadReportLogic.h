#pragma once

#include <set>
#include <string>

#include "framework/core/LogicBase.h"
#include "platform/tasks/Task.h"

namespace folimo {

class LogicMgr;

// The codes of the books the user has finished, which every reader start waits for.
class ReadReportLogic : public LogicBase {
public:
    // Fetches the codes until an answer gives them: after a failed answer, or no answer
    // within a GET's time, it tries again after 2, 4, 8 and 16 s, five tries in all.
    virtual Task<> GetReadBookCodes();
    // True when the answer gave the codes.
    bool InitReportModel(const std::string& data);

    std::set<std::string> _readBookCodes;

protected:
    friend class LogicMgr;
    ReadReportLogic() = default;
};

}  // namespace folimo
