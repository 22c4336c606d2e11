#pragma once

#include <map>
#include <string>

namespace folimo {

// One message of the iOS host: its id and its texts.
struct IosCallEventData {
    int functionCode = 0;
    std::map<std::string, std::string> tempCallData;
};

}  // namespace folimo
