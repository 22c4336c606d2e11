#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Entity.h"

namespace folimo {

class PhoneCodeItemUI;

// One row of the dial-code table.
struct PhoneCodeItemInfo {
    std::string name;       // shown in the picker
    std::string code;       // ISO 3166 two-letter code, compared with the device's
    std::string dial_code;  // "+86": shown on the forms and sent as the account's countryCode
    std::string language;   // read, not used
    // The picker cell that shows this row now, or null; not part of the resource. The
    // cell clears it when it is bound to another row or destroyed.
    PhoneCodeItemUI* PhoneCodeItemUim = nullptr;
};
FOLIMO_ENTITY(PhoneCodeItemInfo, name, code, dial_code, language)

// A shipped text resource: {"data": [rows]}.
struct PhoneCodeItemInfoList {
    static constexpr std::string_view Resource = "countryCodes";
    std::vector<PhoneCodeItemInfo> data;
};
FOLIMO_ENTITY(PhoneCodeItemInfoList, data)

}  // namespace folimo
