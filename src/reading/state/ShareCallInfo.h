#pragma once

#include <string>

#include "platform/json/Entity.h"

namespace folimo {

// The host's answer after the share sheet closed.
struct ShareCallInfo {
    std::string status;  // "1": shared
    std::string message;
};
FOLIMO_ENTITY(ShareCallInfo, status, message)

}  // namespace folimo
