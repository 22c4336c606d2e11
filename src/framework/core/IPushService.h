#pragma once

#include "platform/tasks/Task.h"

namespace folimo {

// What the start-up fan-out asks of the push service, which sits above it: the service
// registers itself here for as long as it exists.
class IPushService {
public:
    // The registered service, or null.
    static IPushService* Registered();

    virtual Task<> FirebaseInit() = 0;

protected:
    ~IPushService() = default;
    void Register();
    // Only the registered service clears the entry.
    void Unregister();
};

}  // namespace folimo
