/*
 * Keeps one showing flag per runtime, which Hold sets and Release clears for the guard that held
 * it.
 */
#include "framework/ui/toast/NetworkTipGuard.h"

#include "platform/runtime/Runtime.h"

namespace folimo {

namespace {
struct Flag {
    bool showing = false;
};
bool& Shown() { return RuntimeStatic<Flag>::Get().showing; }
}  // namespace

bool NetworkTipGuard::Showing() { return Shown(); }

void NetworkTipGuard::Hold() {
    Shown() = true;
    held_ = true;
}

void NetworkTipGuard::Release() {
    if (!held_) return;
    held_ = false;
    // A guard can be freed after its runtime is gone; there is then no flag left to clear.
    if (Runtime::Current()) Shown() = false;
}

}  // namespace folimo
