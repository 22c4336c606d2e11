/*
 * Runs registered functions in three separate lists, one each for Update, LateUpdate and
 * FixedUpdate, plus a list of timed callbacks. All of them live in one TickState per Runtime,
 * which the static add and remove methods edit. Timed callbacks are served only from Update, after
 * the plain update list.
 */
#include "framework/tick/Tick.h"

#include <memory>
#include <utility>

#include "framework/tick/TickState.h"
#include "platform/runtime/Runtime.h"

namespace folimo {

namespace {
TickState& State() { return RuntimeStatic<TickState>::Get(); }

void Add(TickItemList<TickActionItem>& list, const TickAction& fun) {
    // A function already in the list is not added again, so repeated adds need just one remove.
    for (int i = 0; i < list.Count(); ++i)
        if (!list[i].IsFree() && list[i].Fun == fun) return;
    list.GetFreeItem().Fun = fun;
}

void Remove(TickItemList<TickActionItem>& list, const TickAction& fun) {
    for (int i = 0; i < list.Count(); ++i) {
        if (!list[i].IsFree() && list[i].Fun == fun) {
            // The slot is recycled, and GetFreeItem can hand it out again. One match is enough, as
            // Add lets no duplicate in.
            list.RecycleAt(i);
            return;
        }
    }
}
}  // namespace

void Tick::Update() {
    TickState& s = State();
    // Read once before both lists, so the timed list gets this reading however long the update
    // functions take.
    s._realtimeSinceStartup = Time::realtimeSinceStartup();
    // One counter serves all three phases: an Update followed by a LateUpdate raises it by 2.
    ++s._tickDoFlag;
    s._updateList.Do();
    s._cbdList.Do(s._cbdList, s._realtimeSinceStartup);
}

void Tick::LateUpdate() {
    TickState& s = State();
    ++s._tickDoFlag;
    s._lateUpdateList.Do();
}

void Tick::FixedUpdate() {
    TickState& s = State();
    ++s._tickDoFlag;
    s._fixUpdateList.Do();
}

void Tick::AddUpdate(const TickAction& fun) { Add(State()._updateList, fun); }
void Tick::AddLateUpdate(const TickAction& fun) { Add(State()._lateUpdateList, fun); }
void Tick::AddFixUpdate(const TickAction& fun) { Add(State()._fixUpdateList, fun); }
void Tick::RemoveUpdate(const TickAction& fun) { Remove(State()._updateList, fun); }
void Tick::RemoveLateUpdate(const TickAction& fun) { Remove(State()._lateUpdateList, fun); }
void Tick::RemoveFixUpdate(const TickAction& fun) { Remove(State()._fixUpdateList, fun); }

int Tick::AddCallback(TickAction fun, double interval, unsigned repeat, bool ignoreTimeScale) {
    TickState& s = State();
    auto data = std::make_shared<CallBackData>();
    data->id = ++s.callBackDataID;
    data->fun = std::move(fun);
    data->interval = interval;
    data->repeat = repeat;
    data->ignoreTimeScale = ignoreTimeScale;
    // The start time comes from the clock that ignoreTimeScale selects, real time or scaled game
    // time, so intervals must be measured on that same clock.
    data->lastTime = ignoreTimeScale ? Time::realtimeSinceStartup() : Time::time();
    // Copied out first, because data is null once it has been moved into the list.
    const int id = data->id;
    s._cbdList.GetFreeItem().Data = std::move(data);
    return id;
}

void Tick::RemoveCallback(const TickAction& fun) {
    auto& list = State()._cbdList;
    // AddCallback accepts the same function more than once. The search runs from the last slot
    // down and recycles one match, so each call removes a single registration.
    for (int i = list.Count() - 1; i >= 0; --i) {
        const TickCallBackItem& item = list[i];
        if (!item.IsFree() && item.Data && item.Data->fun == fun) {
            list.RecycleAt(i);
            return;
        }
    }
}

}  // namespace folimo
