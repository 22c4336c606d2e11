#pragma once

#include "platform/runtime/Object.h"

namespace folimo {

// What the profile form is opened for.
class AccountData : public Object {
public:
    enum class EnterType : int {
        Default = 0,
        Register = 1,       // the first profile, right after sign-up
        CreatRole = 2,      // a new profile, from the chooser
        UpdateStudent = 3,  // the selected profile, from the account page
    };

    AccountData() = default;
    explicit AccountData(EnterType type) : enterType(type) {}

    EnterType enterType = EnterType::Default;
};

}  // namespace folimo
