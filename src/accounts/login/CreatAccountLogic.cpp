#include "accounts/login/CreatAccountLogic.h"

#include <string>

#include "framework/log/PicBookDebug.h"
#include "platform/json/Json.h"
#include "platform/resources/Resources.h"
#include "reading/controller/BrenvikBook.h"

namespace folimo {

std::vector<PhoneCodeItemInfo>& CreatAccountLogic::CodeList() {
    // Read once: a missing resource would otherwise be looked for, and logged, on every read.
    if (codeListRead_) return codeList_;
    codeListRead_ = true;
    std::string why = "missing";
    if (const auto text = Resources::LoadText(PhoneCodeItemInfoList::Resource)) {
        why = "no rows";
        PhoneCodeItemInfoList table;
        if (const auto doc = json::ParseJson(*text, &why); doc && json::ReadValue(*doc, table, why))
            codeList_ = std::move(table.data);
    }
    if (codeList_.empty())
        PicBookDebug::LogError("dial codes: cannot read \"" + std::string(PhoneCodeItemInfoList::Resource) + "\": " + why);
    return codeList_;
}

PhoneCodeItemInfo* CreatAccountLogic::FirstRowWhere(const std::string PhoneCodeItemInfo::*field, std::string_view value) {
    auto& rows = CodeList();
    for (auto& row : rows)
        if (row.*field == value) return &row;
    return rows.empty() ? nullptr : &rows.front();
}

PhoneCodeItemInfo* CreatAccountLogic::GetCodeInfoByCountryCode() {
    const BrenvikBook* book = BrenvikBook::Instance();
    return FirstRowWhere(&PhoneCodeItemInfo::code, book ? book->countryCodeString : "US");
}

PhoneCodeItemInfo* CreatAccountLogic::GetCodeInfobyCodeNumber(std::string_view codeNum) {
    return FirstRowWhere(&PhoneCodeItemInfo::dial_code, codeNum);
}

int CreatAccountLogic::GetCodeInfoIndex(const PhoneCodeItemInfo* codeItemInfo) {
    if (!codeItemInfo) return 0;
    const auto& rows = CodeList();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].code == codeItemInfo->code) return static_cast<int>(i);
    return 0;
}

}  // namespace folimo
