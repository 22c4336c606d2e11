#pragma once

#include <stdexcept>

#include "framework/core/TypeName.h"
#include "platform/runtime/Runtime.h"

namespace folimo {

// A framework singleton: like SingletonBase, but constructing a T directly also
// makes it the instance (registered, not owned, until it is destroyed). A subclass of T
// constructed first (a test's double) becomes the instance.
template <class T>
class Singleton {
public:
    static T& instance() {
        RuntimeStorage& store = Runtime::Require().Singletons();
        if (Singleton* existing = store.Find<Singleton>()) return static_cast<T&>(*existing);
        T* made = new T();  // registers itself in the constructor below
        store.Own<Singleton>(made);
        return *made;
    }

protected:
    // Kept as the base, not as a T: while this runs the object is not a T yet.
    Singleton() {
        RuntimeStorage& store = Runtime::Require().Singletons();
        if (store.Find<Singleton>()) throw std::logic_error(FullTypeName<T>() + "单例！");
        store.Attach<Singleton>(this);
    }
    // Virtual: the owned instance is deleted through this base.
    virtual ~Singleton() {
        if (Runtime* rt = Runtime::Current()) rt->Singletons().Detach<Singleton>(this);
    }

private:
    friend class RuntimeStorage;
};

}  // namespace folimo
