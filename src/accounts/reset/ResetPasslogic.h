#pragma once

#include <optional>
#include <string>

#include "framework/core/LogicBase.h"
#include "platform/tasks/Task.h"

namespace folimo {

class LogicMgr;
class ResetCodePageUI;

// The password reset in progress: the account a code was asked for, its verify token,
// the typed code and the new password. The account kind is the last code request's.
class ResetPasslogic : public LogicBase {
public:
    std::string verifyToken;
    std::optional<std::string> inputPhone;  // none for an e-mail reset
    std::string countryCode;                // as shown on the page, not encoded
    std::optional<std::string> inputEmail;  // none for a phone reset
    std::string password;
    std::string userInputCode;

    void SendCodeByPhone(std::string phone, std::string phonecode, ResetCodePageUI& page);
    void SendCodeByEmail(std::string email, ResetCodePageUI& page);
    // The code typed on a code page, kept until the reset is sent.
    void KeepInputCode(std::string code);
    void ResetPssword(std::string pass);

private:
    friend class LogicMgr;
    ResetPasslogic() = default;

    void StartCodeRequest();
    void CodeReply(const std::string& text);
    Task<> SendReset(std::string path, std::string body);
    void ResetReply(const std::string& text);
};

}  // namespace folimo
