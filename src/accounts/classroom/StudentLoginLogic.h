#pragma once

#include <string>

#include "framework/core/LogicBase.h"
#include "platform/tasks/Task.h"

namespace folimo {

class LogicMgr;

// The classroom child login.
class StudentLoginLogic : public LogicBase {
public:
    // Leaves the child login: its screens close, a child session becomes kind none and
    // its saved login is deleted.
    void StudentAccountLogOut();
    // The child session's class assignments; the child start-up awaits them.
    virtual Task<> GetStudengAssigment();
    // Enters the child's classroom seat again; the start-up flow does not await it.
    virtual Task<> SeatSelect(std::string seatId, std::string classCode);

protected:
    friend class LogicMgr;
    StudentLoginLogic() = default;
};

}  // namespace folimo
