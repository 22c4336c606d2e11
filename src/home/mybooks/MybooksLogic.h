#pragma once

#include <cstdint>

#include "framework/core/LogicBase.h"

namespace folimo {

class LogicMgr;

// The My books logic module. For now it holds only what the reading reports send.
class MybooksLogic : public LogicBase {
public:
    // The trace id of the last reading-start report; 0 until one answered.
    std::int64_t traceld = 0;

    // Sets up the My books lists at start, without requesting their pages.
    virtual void Init();

protected:
    friend class LogicMgr;
    MybooksLogic() = default;
};

}  // namespace folimo
