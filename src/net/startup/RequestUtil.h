#pragma once

#include <string_view>

namespace folimo {

// The start-up fan-out and its readiness keys.
class RequestUtil {
public:
    // Marks a readiness key as set.
    static void SetDataOk(std::string_view key);
};

}  // namespace folimo
