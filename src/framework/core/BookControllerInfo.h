#pragma once

#include <string>

namespace folimo {

// What the framework reads of the book controller, which lives above it.
class BookControllerInfo {
public:
    // The host's device id; "" while the host gives none.
    virtual std::string GetDeviceUID() = 0;
    // The ops configuration's parental-gate switch (1: the gate guards).
    virtual int ParentLockConfig() const = 0;
    virtual ~BookControllerInfo() = default;
};

}  // namespace folimo
