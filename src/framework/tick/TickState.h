#pragma once

#include <cstdint>

#include "framework/tick/TickCallBackItem.h"
#include "framework/tick/TickItem.h"
#include "framework/tick/TickItemList.h"

namespace folimo {

// What the scheduler keeps between frames; one per Runtime.
struct TickState {
    TickState();
    ~TickState();
    TickState(const TickState&) = delete;
    TickState& operator=(const TickState&) = delete;

    double _realtimeSinceStartup = 0;
    std::int64_t _tickDoFlag = 0;  // one walk counter for all four lists
    int callBackDataID = 0;
    TickItemList<TickCallBackItem> _cbdList{_tickDoFlag};
    TickItemList<TickActionItem> _updateList{_tickDoFlag};
    TickItemList<TickActionItem> _lateUpdateList{_tickDoFlag};
    TickItemList<TickActionItem> _fixUpdateList{_tickDoFlag};
};

}  // namespace folimo
