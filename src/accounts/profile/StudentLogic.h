#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "framework/core/LogicBase.h"
#include "net/entities/LoginStudentHistoryResData.h"
#include "platform/tasks/Task.h"

namespace folimo {

class LogicMgr;
struct UserDataInfo;

// The child profiles of the signed-in account.
class StudentLogic : public LogicBase {
public:
    using HistoryCallback = std::function<void(std::optional<LoginStudentHistoryResData>)>;

    // The last used child of the account; none when the server reports an error,
    // no call at all on a network failure (the request layer's tip takes over).
    virtual void StudentBC(HistoryCallback callback);
    void SetSeadId(std::int64_t seatId) { seatId_ = seatId; }
    std::int64_t StoredSeatId() const { return seatId_; }
    // The seat the reading reports name: the child's own id in a child login, else the stored seat, 0 for none.
    std::int64_t SeatId() const;

    virtual Task<> GetStudentList(bool update);
    virtual Task<> GetStudentAssignment(bool mustUpdate);
    virtual void SetStudentData(const UserDataInfo& info);
    virtual void SetUserBabyToNormal();

protected:
    friend class LogicMgr;
    StudentLogic() = default;

private:
    std::int64_t seatId_ = 0;
};

}  // namespace folimo
