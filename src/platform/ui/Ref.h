#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Liveness.h"
#include "platform/runtime/Node.h"

namespace folimo {

// A non-owning reference to a node or component that reads as null once its target is
// destroyed, and that Instantiate points into the copy when the target was copied too.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) { Set(target); }  // NOLINT: assigned like a pointer

    T* get() const { return target_ && life_.alive() ? target_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    Ref& operator=(T* target) {
        Set(target);
        return *this;
    }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

    void Remap(const CloneMap& map) {
        if (!target_) return;
        Set(map.Map(target_));
    }

private:
    void Set(T* target) {
        target_ = target;
        life_ = target ? target->Liveness() : LivenessToken{};
    }

    T* target_ = nullptr;
    LivenessToken life_;
};

}  // namespace folimo
