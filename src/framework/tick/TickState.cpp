/*
 * Ties the scheduler's lists to the Runtime's destroy check. With FOLIMO_CHECK_REGISTRATIONS
 * defined, the check searches all four lists for items whose handler identity matches the
 * component it is given.
 */
#include "framework/tick/TickState.h"

#include "framework/event/RegistrationCheck.h"
#include "platform/runtime/Runtime.h"

namespace folimo {

namespace {
template <class T, class Identity>
void CheckList(TickItemList<T>& list, const void* component, const char* where, Identity identity) {
    for (int i = 0; i < list.Count(); ++i)
        if (!list[i].IsFree()) StopIfRegistered(identity(list[i]), component, where);
}
}  // namespace

TickState::TickState() {
#ifdef FOLIMO_CHECK_REGISTRATIONS
    // The lambda captures this, so the check must be removed before the state is gone; this is
    // also the removal key.
    Runtime::Require().AddDestroyCheck(this, [this](const void* component) {
        const auto action = [](TickActionItem& item) { return item.Fun.identity(); };
        CheckList(_updateList, component, "in Tick's update list", action);
        CheckList(_lateUpdateList, component, "in Tick's late-update list", action);
        CheckList(_fixUpdateList, component, "in Tick's fixed-update list", action);
        CheckList(_cbdList, component, "for a Tick callback",
                  [](TickCallBackItem& item) { return item.Data ? item.Data->fun.identity() : HandlerIdentity{}; });
    });
#endif
}

TickState::~TickState() {
    // Current() may be null, in which case there is nothing to remove from.
    if (Runtime* rt = Runtime::Current()) rt->RemoveDestroyCheck(this);
}

}  // namespace folimo
