#pragma once

#include <functional>
#include <map>
#include <memory>
#include <queue>
#include <stdexcept>
#include <typeinfo>

#include "framework/core/TypeName.h"
#include "framework/fsm/IState.h"
#include "framework/fsm/StateChangeType.h"
#include "platform/runtime/TypeKey.h"

namespace folimo {

// A state machine over a context, holding at most one state object per state class and
// addressing states by their class. Adding a class twice and changing to or peeking at a
// class never added are programming errors and throw; a state's own exceptions pass
// through unchanged.
template <class CONTEXT>
class StateMachine {
public:
    using State = IState<CONTEXT>;

    explicit StateMachine(CONTEXT& context) : context_(context) {}

    CONTEXT& context() const { return context_; }
    State* currentState() const { return current_.get(); }

    void AddState(std::shared_ptr<State> state) {
        const TypeKey key = &typeid(*state);
        if (_states.contains(key)) throw std::logic_error("状态已经存在");
        _states.emplace(key, std::move(state));
    }

    template <class T>
    void ChangeState() {
        ChangeState(typeid(T));
    }
    void ChangeState(const std::type_info& type) {
        auto state = Registered(type, "Can't Find State ");
        if (changeType == StateChangeType::Immediately) {
            ChangeTo(std::move(state));
        } else {
            commandQueue.push(std::move(state));
        }
    }

    // Entering the current state again exits and re-enters it.
    void ChangeTo(std::shared_ptr<State> state) {
        if (current_) current_->OnExit();
        current_ = std::move(state);
        if (current_) current_->OnEnter();
        if (stateChange) stateChange(*this);
    }

    void Update() {
        if (changeType == StateChangeType::Default) {
            while (!commandQueue.empty()) {
                auto next = std::move(commandQueue.front());
                commandQueue.pop();
                if (next != current_) ChangeTo(std::move(next));
            }
        }
        if (current_) current_->OnUpdate();
    }

    void Execute() {
        if (current_) current_->OnExecute();
    }

    template <class T>
    T* PeekState() {
        return dynamic_cast<T*>(PeekState(typeid(T)));
    }
    State* PeekState(const std::type_info& type) { return Registered(type, "Can't Find State:").get(); }

    // The current state stays current (and alive) after its entry is gone.
    void Destroy() {
        for (auto& [type, state] : _states) state->OnDestroy();
        _states.clear();
    }

    StateChangeType changeType = StateChangeType::Default;
    std::function<void(StateMachine&)> stateChange;

private:
    std::shared_ptr<State> Registered(const std::type_info& type, const char* missing) const {
        if (auto it = _states.find(&type); it != _states.end()) return it->second;
        throw std::logic_error(missing + DemangledName(type));
    }

    CONTEXT& context_;
    std::queue<std::shared_ptr<State>> commandQueue;
    std::map<TypeKey, std::shared_ptr<State>> _states;
    std::shared_ptr<State> current_;
};

}  // namespace folimo
