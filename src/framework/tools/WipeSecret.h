#pragma once

#include <algorithm>
#include <string>

namespace folimo {

// Overwrites a password or code once its request is answered, so no copy stays behind.
inline void WipeSecret(std::string& secret) {
    std::fill(secret.begin(), secret.end(), '\0');
    secret.clear();
}

}  // namespace folimo
