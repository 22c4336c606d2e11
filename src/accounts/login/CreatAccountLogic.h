#pragma once

#include <string>
#include <vector>

#include "accounts/input/PhoneCodeItemInfo.h"
#include "framework/core/LogicBase.h"
#include "platform/tasks/Task.h"

namespace folimo {

class LogicMgr;
struct CreatPhoneAccountResData;

// The account-creation module: the sign-up in progress (account check, registration, what a
// new account stores) and the follow-up once its first child profile is in. It also owns the
// dial-code table that every phone form uses, loaded from the shipped resource on first use
// and never changed afterwards, so pointers to its rows stay valid for the module's life.
class CreatAccountLogic : public LogicBase {
public:
    static constexpr int ByPhone = 1;
    static constexpr int ByEmail = 2;

    // The table; empty (with one error logged) when the resource is missing or unreadable.
    std::vector<PhoneCodeItemInfo>& CodeList();
    // The row of the device's country, else the first row; null for an empty table.
    PhoneCodeItemInfo* GetCodeInfoByCountryCode();
    // The first row with that dial code, else the first row; null for an empty table.
    PhoneCodeItemInfo* GetCodeInfobyCodeNumber(std::string_view codeNum);
    // The position of the first row with the same country code; 0 when none or null.
    int GetCodeInfoIndex(const PhoneCodeItemInfo* codeItemInfo);

    // Start a sign-up: the account check, then the registration when there is no such account.
    void CreatByPhone(std::string phone, std::string pass, std::string code);
    void CreatByEmail(std::string email, std::string pass);
    // What a new account does once its first child profile is saved; steps finish in order.
    Task<> CreatFollowup();

    std::string InputPhone;
    std::string codePhone;  // as the form showed it, "+1"
    std::string InputEmail;
    // Where the sign-up began (an analytics source name); "" when not told.
    std::string RegisterSource;
    int CreatType = ByPhone;

private:
    friend class LogicMgr;
    CreatAccountLogic() = default;

    PhoneCodeItemInfo* FirstRowWhere(const std::string PhoneCodeItemInfo::*field, std::string_view value);
    void CheckCall(const std::string& text);
    void Register();
    void RegisterCall(const std::string& text);
    void StoreNewAccount(const CreatPhoneAccountResData& data);

    std::vector<PhoneCodeItemInfo> codeList_;
    bool codeListRead_ = false;
    // Kept only until the sign-up's last request is answered; never logged.
    std::string passWord;
};

}  // namespace folimo
