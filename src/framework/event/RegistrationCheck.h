#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/event/EventHandle.h"
#include "platform/runtime/Log.h"

namespace folimo {

// For the sanitizer build's check at each free: a registration left behind by a freed
// component would call into freed memory the next time it runs.
inline void StopIfRegistered(const HandlerIdentity& id, const void* freedComponent, std::string_view where) {
    if (!freedComponent || id.target != freedComponent) return;
    PlatformLog::Error("a freed component is still registered " + std::string(where));
    std::abort();
}

}  // namespace folimo
