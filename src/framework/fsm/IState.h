#pragma once

namespace folimo {

template <class CONTEXT>
class StateMachine;

// One state of a StateMachine: it keeps its machine (to ask for further changes) and the
// machine's context.
template <class CONTEXT>
class IState {
public:
    explicit IState(StateMachine<CONTEXT>& machine) : stateMachine(machine), context_(machine.context()) {}
    virtual ~IState() = default;

    CONTEXT& context() const { return context_; }

    virtual void OnEnter() = 0;
    virtual void OnExecute() = 0;
    virtual void OnExit() = 0;
    virtual void OnDestroy() = 0;
    virtual void OnUpdate() = 0;

protected:
    StateMachine<CONTEXT>& stateMachine;

private:
    CONTEXT& context_;
};

}  // namespace folimo
