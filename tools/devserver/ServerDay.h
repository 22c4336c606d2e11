#pragma once

#include <chrono>
#include <cstdint>

namespace folimo::devserver {

// The server's day (UTC) as days since 1970-01-01: the day a finished book is counted on.
inline std::int64_t ServerDay() {
    return std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()).time_since_epoch().count();
}

}  // namespace folimo::devserver
