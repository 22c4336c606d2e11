#pragma once

#include <functional>
#include <optional>
#include <string>

#include "accounts/classroom/ClassData.h"
#include "accounts/classroom/SeatInfo.h"
#include "framework/core/LogicBase.h"
#include "framework/event/BaseEventParams.h"
#include "net/entities/Category.h"
#include "platform/tasks/Task.h"

namespace folimo {

class LogicMgr;

// The classroom child login: the class found by its code, the seat chosen, the seat login
// that gives the child a session of its own, the class's assignments and leaving the class.
class StudentLoginLogic : public LogicBase {
public:
    using Action = std::function<void()>;

    std::optional<ClassData> ClassseatData;
    std::string ClassCode;  // empty after leaving the class
    std::optional<Category> AssignmentData;  // none when the class has no assignments
    std::optional<SeatInfo> SelectedSeatinfo;
    bool AssgmentIsGet = false;

    // Finds the class of that code; a found class opens the seat picker in place of the
    // class-code page, then callBack runs. A failure raises "StudentLoginOver" (false).
    Task<> StudentLogin(std::string code, Action callBack);
    // The seat confirmed on the picker, in the class last found.
    Task<> SeatSelect(SeatInfo seatInfo);
    // The seat login: a child session and the classroom home, the no-class notice outside
    // class time, or "SudentSeatSelect" on any other answer. The start-up flow does not await it.
    virtual Task<> SeatSelect(std::string seatId, std::string classCode);
    // Enters the classroom home through the loading screen.
    void StudentLogin();
    void WaitIsOpen(const EventParamsPtr& params);
    // The child session's class assignments; AssgmentIsGet once the request has ended.
    virtual Task<> GetStudengAssigment();
    // Outside class time the no-class notice opens.
    Task<> CheckClassTime();
    // Leaves the child login: its screens close, a child session becomes kind none and its
    // saved login is deleted; the class state goes, the stored class code stays.
    void StudentAccountLogOut();

protected:
    friend class LogicMgr;
    StudentLoginLogic() = default;

private:
    void ClassFound(const std::string& text, const Action& callBack);
    void SeatAnswered(const std::string& text);
    void AssignmentAnswered(const std::string& text);
};

}  // namespace folimo
