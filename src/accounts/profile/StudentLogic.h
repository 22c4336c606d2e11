#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/LogicBase.h"
#include "net/entities/Category.h"
#include "net/entities/LoginStudentHistoryResData.h"
#include "net/entities/StudentClassInfo.h"
#include "accounts/profile/StudentInfo.h"
#include "net/request/BaseServerResponse.h"
#include "platform/tasks/Task.h"

namespace folimo {

class LogicMgr;
struct UserDataInfo;

// The child profiles of the signed-in account: the cached list, the selected profile, its
// class link and assignments, and the page-turn report. Profiles are shared: the selected
// one is the list's own entry, so an edit of one is an edit of the other.
class StudentLogic : public LogicBase {
public:
    using HistoryCallback = std::function<void(std::optional<LoginStudentHistoryResData>)>;
    using StudentList = std::vector<std::shared_ptr<StudentInfo>>;
    using Action = std::function<void()>;
    using ClassCallback = std::function<void(std::optional<BaseServerResponse>)>;
    // Whether the class link was applied for, and the server's message.
    using ConnectCallback = std::function<void(bool, std::string)>;

    // The freshest copy of the selected profile; null before any was set.
    std::shared_ptr<StudentInfo> GetSelStudent();
    // The seat the reading reports name: the child's own id in a child login, else the
    // selected profile's seat while its class link is approved, 0 for none.
    std::int64_t SeatId() const;
    const StudentList& StudentInfos() const { return _studentInfos; }

    // The last used child of the account; none when the server reports an error,
    // no call at all on a network failure (the request layer's tip takes over).
    virtual void StudentBC(HistoryCallback callback);
    // The cache when not asked to update and not empty; null when the load failed.
    virtual Task<std::optional<StudentList>> GetStudentList(bool update);
    // The cached profiles go with the account they belong to; the next list asks the server.
    void ForgetStudentList() { _studentInfos.clear(); }
    void ChangeSelStudent(StudentInfo studentInfo);
    void SetSeadId(std::int64_t id) { seatId = id; }
    std::int64_t StoredSeatId() const { return seatId; }
    virtual void SetUserBabyToNormal();
    std::string GetAgeString();
    virtual void SetStudentData(const UserDataInfo& info);
    // Selects the cached entry with the same id and raises "ChangeStudent"; none, nothing.
    void ChangeStudent(const StudentInfo& stu);
    virtual Task<> GetStudentAssignment(bool mustUpdate);
    static bool CheckAssignmentChange(const std::optional<Category>& old, const std::optional<Category>& newAssig);
    // creatCall runs only on success, after the list reload was started.
    void CreatStudent(std::string name, std::string avatar, std::string birthday, std::string gender, Action creatCall);
    void UpdateStudent(std::string name, std::string avatar, std::string birthday, std::string gender,
                       Action creatCall);
    void FindClass(std::string classCode, ClassCallback call);
    Task<> ConnectToClass(std::string patriarch, ConnectCallback call);
    Task<> CancelClass();
    Task<> TurnPage(std::string bookCode, int pageNum);

    std::optional<Category> AssignmentData;
    std::optional<StudentClassInfo> StudentClass;
    bool AssignmentIsinit = false;

protected:
    friend class LogicMgr;
    StudentLogic() = default;

private:
    // The list's own entry of the selected profile when it has one, else the selected profile.
    std::shared_ptr<StudentInfo> FreshSelected() const;
    void ApplyStudentList(const std::string& text, std::optional<StudentList>& result);
    void ChangeSelStudentCall(const std::string& text, const StudentInfo& studentInfo);
    void SaveStudent(std::string_view path, std::string name, std::string birthday, std::string gender,
                     bool needsData, Action creatCall);

    StudentList _studentInfos;
    std::shared_ptr<StudentInfo> _selStudent;
    std::int64_t seatId = 0;
};

}  // namespace folimo
