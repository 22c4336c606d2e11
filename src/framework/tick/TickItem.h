#pragma once

#include <cstdint>

#include "framework/event/EventHandle.h"
#include "framework/pool/ReuseItem.h"

namespace folimo {

using TickAction = EventHandle<>;

// Base of the scheduler's pooled items: remembers the walk it last ran in, so an
// item runs at most once per walk however the list changes under the walk.
class TickItem : public ReuseItem {
public:
    void OnInit() override;
    void OnRecycle() override;

    // Marks the item as run in this walk; false when it already ran in it.
    bool CheckDo(std::int64_t tickDoFlag);
    void SetTickDoFlag(std::int64_t tickDoFlag) { _tickDoFlag = tickDoFlag; }

protected:
    // Changes whenever the item is handed out or recycled: a running step tells by
    // it that its own registration ended, even when the slot was reused at once.
    std::uint64_t generation() const { return generation_; }

private:
    std::int64_t _tickDoFlag = -1;
    std::uint64_t generation_ = 0;
};

// An action of the update, late-update or fixed-update list.
class TickActionItem final : public TickItem {
public:
    void OnRecycle() override;
    void Do();

    TickAction Fun;
};

}  // namespace folimo
