#pragma once

#include "app/RunnerOptions.h"

namespace folimo {

// `folimo --script FILE`: reads the script (exit 2 when it does not parse, before the app
// starts), runs the app headless or in the window and the steps against it.
int RunScript(const RunnerOptions& options);

}  // namespace folimo
