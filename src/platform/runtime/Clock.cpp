/*
 * Works out how far local time is from UTC at this moment.
 */
#include "platform/runtime/Clock.h"

#include <ctime>

namespace folimo {

int SystemWallClock::UtcOffsetSeconds() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Positive east of UTC: two hours ahead gives 7200.
    return static_cast<int>(local.tm_gmtoff);
}

}  // namespace folimo
