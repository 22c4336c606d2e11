/*
 * Builds the log line for a callback dropped because its owner died.
 */
#include "platform/runtime/Liveness.h"

#include <string>

#include "platform/runtime/Log.h"

namespace folimo {

void LogSkippedCallback(std::string_view what) {
    PlatformLog::Info(std::string(what) + " skipped: its owner is gone");
}

}  // namespace folimo
