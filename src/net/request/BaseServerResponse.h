#pragma once

#include <optional>
#include <string>

#include "platform/json/Entity.h"

namespace folimo {

// The envelope of every answer of the REST server; code 200 is success.
struct BaseServerResponse {
    int code = 0;
    std::optional<std::string> message;
    json::Json data;  // any JSON; callers read it as their own entity
};
FOLIMO_ENTITY(BaseServerResponse, code, message, data)

}  // namespace folimo
