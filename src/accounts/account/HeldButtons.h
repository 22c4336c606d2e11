#pragma once

#include <initializer_list>
#include <vector>

#include "platform/runtime/Cancellation.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Button;

// Buttons held off while a request is out: interactable again on Release or once the time
// is up, whichever comes first. A later hold replaces the earlier one and its timer.
class HeldButtons {
public:
    HeldButtons() = default;
    HeldButtons(const HeldButtons&) {}  // a copied panel holds nothing yet
    HeldButtons& operator=(const HeldButtons&) = delete;
    ~HeldButtons() { wait_.Cancel(); }

    void Hold(std::initializer_list<Button*> buttons, double seconds);
    void Release();

private:
    Task<> ReleaseLater(double seconds, CancellationToken ct);
    void SetInteractable(bool on);

    std::vector<Ref<Button>> buttons_;
    CancellationTokenSource wait_;
};

}  // namespace folimo
