#pragma once

#include <string>

namespace folimo {

// What the framework reads of the session, which the request layer above it keeps.
class SessionInfo {
public:
    // A registered parent is logged in (not a guest, not a classroom seat).
    virtual bool IsAccountUser() const = 0;
    // The login profile's creation time; "" without a profile.
    virtual std::string GetCreatTime() const = 0;
    virtual ~SessionInfo() = default;
};

}  // namespace folimo
