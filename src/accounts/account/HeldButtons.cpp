/*
 * Switches a set of buttons off for a limited time; the caller and the timer both end the hold
 * through Release.
 */
#include "accounts/account/HeldButtons.h"

#include "platform/tasks/Awaiters.h"
#include "platform/ui/Button.h"

namespace folimo {

void HeldButtons::Hold(std::initializer_list<Button*> buttons, double seconds) {
    // Frees the earlier buttons and cancels their timer, which could otherwise end the new hold
    // early.
    Release();
    buttons_.assign(buttons.begin(), buttons.end());
    SetInteractable(false);
    ReleaseLater(seconds, wait_.Token()).Forget();
}

void HeldButtons::Release() {
    wait_.Cancel();
    // Renewed so that the next hold's token does not start out cancelled.
    wait_ = CancellationTokenSource();
    SetInteractable(true);
    buttons_.clear();
}

Task<> HeldButtons::ReleaseLater(double seconds, CancellationToken ct) {
    co_await Delay(seconds, ct);
    Release();
}

void HeldButtons::SetInteractable(bool on) {
    for (const Ref<Button>& button : buttons_)
        if (button) button->SetInteractable(on);
}

}  // namespace folimo
