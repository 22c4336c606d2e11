#pragma once

#include <optional>
#include <set>
#include <string>

#include "framework/core/LogicBase.h"
#include "net/entities/SettlementData.h"
#include "platform/tasks/Task.h"

namespace folimo {

class LogicMgr;

// The codes of the books the user has finished, which every reader start waits for, and
// the report of a finished book.
class ReadReportLogic : public LogicBase {
public:
    // Fetches the codes until an answer gives them: after a bad answer or a network failure
    // it tries again 2, 4 and 8 s later, then every 8 s, five tries in all.
    virtual Task<> GetReadBookCodes();
    // True when the answer gave the codes.
    bool InitReportModel(const std::string& data);
    // Reports the finished book; what it earned, or none when the report failed.
    Task<std::optional<SettlementData>> EndReport(std::string bookCode);

    std::set<std::string> _readBookCodes;

protected:
    friend class LogicMgr;
    ReadReportLogic() = default;
};

}  // namespace folimo
