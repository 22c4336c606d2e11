#pragma once

#include <memory>
#include <stdexcept>

#include "framework/core/TypeName.h"
#include "platform/runtime/Runtime.h"

namespace folimo {

// An app service created on first use and kept for the whole run (of the
// current Runtime). Only Instance stores; a second construction throws.
template <class T>
class SingletonBase {
public:
    static T& Instance() {
        return Runtime::Require().Singletons().GetOrCreate<T>([] { return std::make_unique<T>(); });
    }

protected:
    SingletonBase() {
        if (Runtime::Require().Singletons().Find<T>()) throw std::logic_error(FullTypeName<T>() + "单例！");
    }
    ~SingletonBase() = default;
};

}  // namespace folimo
