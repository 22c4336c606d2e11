#pragma once

#include <string>

#include "platform/json/Entity.h"

namespace folimo {

// The server's switches for this app: the sign-in calendar's own opening, the parental
// gate, the lead-capture timer (hours) and the country whose dial code phone fields preselect.
// A key the answer lacks keeps the app's default.
struct OpsConfiguration {
    int checkinPopupConfig = 1;
    int parentLockConfig = 1;
    int registRewardsConfig = 0;
    std::string countryCodeString = "US";
};
FOLIMO_ENTITY(OpsConfiguration, checkinPopupConfig, parentLockConfig, registRewardsConfig, countryCodeString)

}  // namespace folimo
