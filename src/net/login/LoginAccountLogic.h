#pragma once

#include <functional>
#include <list>
#include <optional>
#include <string>

#include "framework/core/LogicBase.h"
#include "platform/json/Json.h"
#include "platform/tasks/Task.h"

namespace folimo {

struct CreatPhoneAccountResData;
struct LoginStudentHistoryResData;

// Logs people in and, after every login, runs the post-login chain that loads the
// new user's data.
class LoginAccountLogic : public LogicBase {
public:
    using Action = std::function<void()>;

    LoginAccountLogic();

    void LoginPhone(std::string phone, std::string pass, std::string code);
    void LoginEmail(std::string email, std::string pass);
    void LoginCall(const std::string& text);
    // The guest login after logout, account deletion and token expiry.
    virtual void LoginCollect();
    // At start, once the saved parent login is in the session.
    void LoginAccountAuto();
    void LoginCheckDefaultStudent(bool checkReward);
    Task<> LoginFollowLogic(bool checkReward);
    void StartLoginFlow();
    // Calls back 200 when the server deleted the account, else 500 (offline too).
    Task<> DeleteAccount(std::function<void(int)> callback);
    // The player package's address in a player-address answer: "" unless it is a complete
    // success, none when the text is no answer object at all.
    static std::optional<std::string> PlayerAddress(const std::string& text);

    std::string InputPhone;
    std::string codePhone;
    std::string InputEmail;
    int LoginType = 0;  // 1 after a phone login attempt, 2 after an e-mail one
    std::list<Action> loginFlowLink;
    std::optional<std::list<Action>::iterator> linkedNodeCollect;
    Action LoginCallNextAction;
    const int logicCollectCount = 3;
    int logiccollectErrCount = 0;
    std::string QuarnUIUrl;

private:
    void PostLogin(std::string_view path, const json::Json& body);
    void CollectCall(const std::string& text);
    void AutoCall(const std::string& text);
    void DefaultStudentCall(const std::string& text, bool checkReward);
    void StudentHistoryCall(const std::optional<LoginStudentHistoryResData>& history, bool checkReward);
    // A typed login whose check ended without a usable answer lets its screen try again.
    void EndTypedLogin(bool typed) const;
    void Advance();

    void GetUserData();
    void GetUserAtlasData();
    void GetReadBooks();
    void GetQuarnUI();

    // Kept in memory only until its answer arrives; never logged.
    std::string passWord;
};

}  // namespace folimo
