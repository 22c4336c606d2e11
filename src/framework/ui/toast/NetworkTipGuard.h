#pragma once

namespace folimo {

// Lets one network dialog show at a time: the request layer's network tip and the
// dialogs that share its flag.
struct NetworkTipGuard {
    static bool& showing();
};

}  // namespace folimo
