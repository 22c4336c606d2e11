#pragma once

#include <memory>
#include <utility>

namespace folimo {

// Root of "any object" values: open data of panels, event payloads.
class Object {
public:
    virtual ~Object() = default;
};

using ObjectPtr = std::shared_ptr<Object>;

// A plain value (a text, an action, a JSON value) carried as an Object.
template <class T>
class Box final : public Object {
public:
    explicit Box(T v) : value(std::move(v)) {}
    T value;
};

template <class T>
ObjectPtr MakeBox(T value) {
    return std::make_shared<Box<T>>(std::move(value));
}

// The boxed value inside obj, or null when obj is empty or holds another type.
template <class T>
T* As(const ObjectPtr& obj) {
    auto* box = dynamic_cast<Box<T>*>(obj.get());
    return box ? &box->value : nullptr;
}

}  // namespace folimo
