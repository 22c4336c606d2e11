#pragma once

#include <chrono>

namespace folimo {

// A calendar date and time of the local clock, as the app shows and the server
// exchanges it (no zone attached). Whole milliseconds.
using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

// Now on the Runtime's wall clock, in local time and in UTC.
DateTime LocalNow();
DateTime UtcNow();

}  // namespace folimo
