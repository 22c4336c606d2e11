#pragma once

#include <string>

#include "platform/runtime/Cancellation.h"
#include "platform/runtime/Component.h"
#include "platform/tasks/Task.h"

namespace folimo {

// Takes the links that activate the running app while no parent is signed in: a reset
// link opens the new-password page, any other of the app's links the sign-up page.
class ProcessDeepLinkMngr : public Component {
public:
    static ProcessDeepLinkMngr* Instance();

    void onDeepLinkActivated(const std::string& url);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Task<> StoreEmailLater(std::string email, CancellationToken ct);

    CancellationTokenSource destroy_;
};

}  // namespace folimo
