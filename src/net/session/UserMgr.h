#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/core/SessionInfo.h"
#include "framework/core/SingletonBase.h"
#include "framework/records/CreatUserInfoNew.h"
#include "framework/records/StudentAccountData.h"
#include "framework/records/UserAccountData.h"
#include "net/entities/UserDataInfo.h"
#include "net/entities/UserRightData.h"
#include "net/session/LoginType.h"
#include "net/session/UserDataEntity.h"
#include "platform/tasks/Task.h"

namespace folimo {

class Sprite;

// The session of the person using the app. The login operations fill it; until
// then it is the state before any login: kind none, no account, no profile.
class UserMgr : public SingletonBase<UserMgr>, public SessionInfo {
public:
    UserMgr();

    LoginType UserLoginType = LoginType::none;
    UserDataEntity UserEntity;
    std::optional<CreatUserInfoNew> UserInfoNew;
    std::optional<StudentAccountData> StudentAccount;
    std::optional<UserRightData> newRegisterRights;
    int startupTimes = 0;
    int sleepTimes = 0;
    std::string createEmail;
    std::string createPhone;
    std::string beforeEmail;
    // Hearts balance; no answer fills it yet.
    int Ticket = 0;
    const std::array<std::string, 3> Gender = {"not set", "boy", "girl"};
    const std::array<std::string, 3> GenderChina = {"保密", "男孩", "女孩"};
    std::vector<std::shared_ptr<Sprite>> headSprs;

    // The child's in a classroom session, else the parent's or guest's.
    std::string UserID() const;
    // The Authorization value: "Bearer " and the token, or "" for a classroom session without a child.
    std::string Token() const;
    bool IsAccountUser() const override { return UserEntity.status == 1; }
    bool IsStudentExist() const { return StudentAccount && StudentAccount->IsStudentExist(); }
    const std::string& Account() const { return UserEntity.Account; }
    // 1 for a phone account (a profile without e-mail), else 0.
    int AccountUserType() const;
    // The login profile's fields; "" without a profile.
    std::string GetCreatTime() const override;
    std::string GetPhoneNoCountry() const;
    std::string GetUserName() const;
    std::string GetPhoneCountry() const;
    std::string GetBabyName() const;

    void SetAccountData(const UserAccountData& accountData, const CreatUserInfoNew* userInfo);
    void SetStudentAccount(const StudentAccountData& studentData);
    void SetUserToken(const std::string& token);
    void SetUserToOther(const std::string& token, const std::string& id);
    void SetUserInfoNew(const CreatUserInfoNew& info);
    // Logout and token expiry: no login kind, no account, no saved parent login.
    // The user id and token stay until the next login replaces them.
    void ResetUserInfo();

    void GetUserData();
    void UpdateAccountUserData();
    void GetUserDataCall(const std::string& text);
    void UpdateUserData(const UserDataInfo& info);

    void SetReadBooksData(const std::optional<std::set<std::string>>& books);
    void UpdateUserBookList(const std::string& code);
    int ReadEndBook(const std::string& code, const std::string& name) const;
    const std::optional<std::set<std::string>>& ReadBooks() const { return readBooks_; }

    int GetBookRecord(const std::string& code) const;
    void SaveLookRecord(const std::string& code, int page);
    // Fire and forget: the page goes after waitTime milliseconds.
    void DeleteBookRecord(std::string code, int waitTime);

    void SetUserHeadPro();
    std::shared_ptr<Sprite> GetUserHeadSp();
    std::shared_ptr<Sprite> GetDefaultHeadSp() const;

private:
    Task<> DeleteBookRecordAfter(std::string code, int waitTime);
    void RemoveBookRecord(const std::string& code);
    // The analytics user and experiment follow every new user id.
    void AnnounceUser() const;

    std::optional<std::set<std::string>> readBooks_;
    std::map<std::string, int> lookRecords_;
};

}  // namespace folimo
