#pragma once

#include <cstdint>

#include "framework/core/LogicBase.h"

namespace folimo {

class LogicMgr;

// Where the reward notices were reached from: 1 the home screen's pop-ups (they hand the
// chain back when they close), 2 the child-profile form.
class LiuziShowLogic : public LogicBase {
public:
    std::int32_t OpenPath = 1;
    // The gift-box entry is never offered.
    static bool ShowLiuzi() { return false; }

protected:
    friend class LogicMgr;
    LiuziShowLogic() = default;
};

}  // namespace folimo
