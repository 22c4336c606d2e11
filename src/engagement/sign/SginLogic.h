#pragma once

#include <functional>

#include "framework/core/LogicBase.h"

namespace folimo {

class LogicMgr;

// The client side of the daily check-in on the server.
class SginLogic : public LogicBase {
public:
    // Asks for today's status into SignManager; callback runs only after a 200 with data,
    // so a failed request leaves every caller's look as it is.
    void PostFirstPageSignState(std::function<void()> callback);

protected:
    friend class LogicMgr;
    SginLogic() = default;
};

}  // namespace folimo
