#pragma once

#include <memory>
#include <unordered_map>

#include "platform/runtime/Cancellation.h"
#include "platform/runtime/Liveness.h"
#include "platform/runtime/Object.h"

namespace folimo {

class Node;

// Old to new objects of one Instantiate, so clones can point into their own copy.
struct CloneMap {
    std::unordered_map<const Node*, Node*> nodes;
    std::unordered_map<const class Component*, class Component*> components;

    Node* Map(const Node* n) const;
    template <class T>
    T* Map(const T* c) const {
        if (!c) return nullptr;
        auto it = components.find(c);
        return it == components.end() ? const_cast<T*>(c) : static_cast<T*>(it->second);
    }
};

// Base of everything attached to a node. The Runtime calls the lifecycle steps;
// each call is guarded, so a throwing step ends only that call.
class Component : public Object {
public:
    Component() = default;
    // A copy shares no identity with the original: it is unattached and fresh.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    Node* node() const { return node_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }

    // Cancelled when this component or its node is destroyed; waits of its own take it.
    CancellationToken destroyCancellationToken() const { return destroyCts_.Token(); }
    LivenessToken Liveness() const { return life_.Token(); }

    // A copy for Instantiate; by default through the component registry.
    virtual std::unique_ptr<Component> Clone() const;

protected:
    // Called on each clone once the whole tree is copied, for a reference that no layout
    // schema field lists (one set through a setter); listed fields are remapped from the schema.
    virtual void RemapUnlistedAfterClone(const CloneMap&) {}
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}
    virtual void OnBeforeTransformParentChanged() {}
    virtual void OnTransformParentChanged(bool /*worldPositionStays*/) {}

private:
    friend class Node;
    friend class Runtime;
    friend struct Lifecycle;

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran without its OnDisable yet
    bool destroyed_ = false;
    CancellationTokenSource destroyCts_;
    LivenessSource life_;
};

}  // namespace folimo
