#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Entity.h"

namespace folimo {

// A dial code's country name, for the phone-number form's submission.
struct PhoneCodeCountry {
    std::string city;  // the country's name
    std::string code;  // a dial code, as "dial_code" of the dial-code table
};
FOLIMO_ENTITY(PhoneCodeCountry, city, code)

// A shipped text resource: {"data": [rows]}.
struct PhoneCodeCountryList {
    static constexpr std::string_view Resource = "country";
    std::vector<PhoneCodeCountry> data;
};
FOLIMO_ENTITY(PhoneCodeCountryList, data)

}  // namespace folimo
