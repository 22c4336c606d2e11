#pragma once

#include "framework/core/LogicBase.h"

namespace folimo {

class LogicMgr;

// The classroom child login.
class StudentLoginLogic : public LogicBase {
public:
    // Leaves the child login: its screens close, a child session becomes kind none and
    // its saved login is deleted.
    void StudentAccountLogOut();

protected:
    friend class LogicMgr;
    StudentLoginLogic() = default;
};

}  // namespace folimo
