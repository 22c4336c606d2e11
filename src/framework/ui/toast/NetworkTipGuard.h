#pragma once

namespace folimo {

// Lets one network dialog show at a time: the request layer's network tip and the
// dialogs that share its flag. The dialog that shows holds its guard, which releases
// the flag when the dialog closes (or is freed), however it closes.
class NetworkTipGuard {
public:
    NetworkTipGuard() = default;
    // A dialog copied from its template holds nothing yet.
    NetworkTipGuard(const NetworkTipGuard&) {}
    NetworkTipGuard& operator=(const NetworkTipGuard&) = delete;
    ~NetworkTipGuard() { Release(); }

    // Whether some dialog holds the flag.
    static bool Showing();
    void Hold();
    // Clears the flag when this guard holds it; a guard that holds nothing leaves another's alone.
    void Release();

private:
    bool held_ = false;
};

}  // namespace folimo
