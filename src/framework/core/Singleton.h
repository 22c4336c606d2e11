#pragma once

#include <stdexcept>

#include "framework/core/TypeName.h"
#include "platform/runtime/Runtime.h"

namespace folimo {

// A framework singleton: like SingletonBase, but constructing a T directly also
// makes it the instance (registered, not owned, until it is destroyed).
template <class T>
class Singleton {
public:
    static T& instance() {
        RuntimeStorage& store = Runtime::Require().Singletons();
        if (T* existing = store.Find<T>()) return *existing;
        T* made = new T();  // registers itself in the constructor below
        store.Own(made);
        return *made;
    }

protected:
    Singleton() {
        RuntimeStorage& store = Runtime::Require().Singletons();
        if (store.Find<T>()) throw std::logic_error(FullTypeName<T>() + "单例！");
        store.Attach(static_cast<T*>(this));
    }
    ~Singleton() {
        if (Runtime* rt = Runtime::Current()) rt->Singletons().Detach(static_cast<T*>(this));
    }
};

}  // namespace folimo
