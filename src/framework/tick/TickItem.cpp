#include "framework/tick/TickItem.h"

#include <utility>

namespace folimo {

void TickItem::OnInit() {
    ReuseItem::OnInit();
    ++generation_;
}

void TickItem::OnRecycle() {
    ReuseItem::OnRecycle();
    ++generation_;
}

bool TickItem::CheckDo(std::int64_t tickDoFlag) {
    if (_tickDoFlag == tickDoFlag) return false;
    _tickDoFlag = tickDoFlag;
    return true;
}

void TickActionItem::OnRecycle() {
    TickItem::OnRecycle();
    Fun = {};
}

void TickActionItem::Do() {
    if (!Fun) return;
    // The action may remove itself, or its slot may go to a new registration, while it
    // runs: it runs from a local and goes back only to the registration it came from,
    // also when it throws. Its identity stays in place meanwhile, so it can be found.
    struct Lent {
        TickActionItem& item;
        std::uint64_t generation;
        TickAction::Function fn;
        ~Lent() {
            if (item.generation() == generation) item.Fun.RestoreFunction(std::move(fn));
        }
    } running{*this, generation(), Fun.TakeFunction()};
    running.fn();
}

}  // namespace folimo
