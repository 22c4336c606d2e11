/*
 * Reads the Runtime's wall clock and rounds down to the whole milliseconds that DateTime holds.
 */
#include "framework/time/DateTime.h"

#include "platform/runtime/Runtime.h"

namespace folimo {

DateTime LocalNow() { return std::chrono::floor<std::chrono::milliseconds>(Runtime::Require().wallClock().NowLocal()); }
DateTime UtcNow() { return std::chrono::floor<std::chrono::milliseconds>(Runtime::Require().wallClock().NowUtc()); }

}  // namespace folimo
