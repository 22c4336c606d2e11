#pragma once

#include <string>
#include <vector>

#include "accounts/input/PhoneCodeItemInfo.h"
#include "framework/core/LogicBase.h"

namespace folimo {

class LogicMgr;

// The account-creation module. It owns the dial-code table that every phone form uses,
// loaded from the shipped resource on first use and never changed afterwards, so pointers
// to its rows stay valid for the module's life.
class CreatAccountLogic : public LogicBase {
public:
    // The table; empty (with one error logged) when the resource is missing or unreadable.
    std::vector<PhoneCodeItemInfo>& CodeList();
    // The row of the device's country, else the first row; null for an empty table.
    PhoneCodeItemInfo* GetCodeInfoByCountryCode();
    // The first row with that dial code, else the first row; null for an empty table.
    PhoneCodeItemInfo* GetCodeInfobyCodeNumber(std::string_view codeNum);
    // The position of the first row with the same country code; 0 when none or null.
    int GetCodeInfoIndex(const PhoneCodeItemInfo* codeItemInfo);

    // Where the sign-up began (an analytics source name); "" when not told.
    std::string RegisterSource;

private:
    friend class LogicMgr;
    CreatAccountLogic() = default;

    PhoneCodeItemInfo* FirstRowWhere(const std::string PhoneCodeItemInfo::*field, std::string_view value);

    std::vector<PhoneCodeItemInfo> codeList_;
    bool codeListRead_ = false;
};

}  // namespace folimo
