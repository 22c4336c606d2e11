/*
 * Finds or creates the component that steps the timers, and runs its pass each frame. New timers
 * wait in _timersToAdd, move to _timers at the start of Update, and leave after the pass once they
 * are done.
 */
#include "framework/time/TovinTimerManager.h"

#include <algorithm>

#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/Runtime.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(TovinTimerManager);

namespace {
struct ManagerCell {
    TovinTimerManager* instance = nullptr;
};
}  // namespace

TovinTimerManager* TovinTimerManager::Instance() { return RuntimeStatic<ManagerCell>::Get().instance; }

TovinTimerManager& TovinTimerManager::InitTovinTimerManager() {
    ManagerCell& cell = RuntimeStatic<ManagerCell>::Get();
    // A cached manager that was destroyed is not reused; the scene is searched again before a new
    // one is made.
    if (cell.instance && !cell.instance->destroyed()) return *cell.instance;
    Node& scene = Runtime::Require().Scene();
    if (auto* existing = scene.GetComponentInChildren<TovinTimerManager>()) {
        cell.instance = existing;
        return *existing;
    }
    auto* made = scene.CreateChild("TimerManager")->AddComponent<TovinTimerManager>();
    cell.instance = made;
    return *made;
}

void TovinTimerManager::Awake() {
    ManagerCell& cell = RuntimeStatic<ManagerCell>::Get();
    // The first live manager keeps the cell; a second one does not replace it.
    if (!cell.instance || cell.instance->destroyed()) cell.instance = this;
}

void TovinTimerManager::OnDestroy() {
    ManagerCell& cell = RuntimeStatic<ManagerCell>::Get();
    // Only the manager in the cell clears it, so destroying another one leaves the cell intact.
    if (cell.instance == this) cell.instance = nullptr;
}

void TovinTimerManager::RegisterTimer(std::shared_ptr<TovinTimer> timer) {
    if (timer) _timersToAdd.push_back(std::move(timer));
}

void TovinTimerManager::Update() {
    if (InBackGround) return;
    // Merged before the pass, so a timer registered by a callback takes its first step in the next
    // Update.
    _timers.insert(_timers.end(), _timersToAdd.begin(), _timersToAdd.end());
    _timersToAdd.clear();
    // Walk a copy: a callback may register or cancel timers. A callback that
    // throws ends the pass; the done timers are dropped on the next one.
    const auto pass = _timers;
    for (const auto& t : pass) t->Step();
    std::erase_if(_timers, [](const auto& t) { return t->IsDone(); });
}

}  // namespace folimo
