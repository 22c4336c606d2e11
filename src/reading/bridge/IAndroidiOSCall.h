#pragma once

namespace folimo {

// The bridge to the native host, as the book controller calls it.
class IAndroidiOSCall {
public:
    virtual ~IAndroidiOSCall() = default;

    // Starts the host's experiment client for the current user.
    virtual void AmpAb() = 0;
    // Asks the host for the experiment variant; the answer comes back by callback.
    virtual void GetExperimentVariant() = 0;
};

}  // namespace folimo
