#pragma once

#include <functional>

namespace folimo {

// Open data of the sign-up prompt (boxed): what to run once before the sign-up page opens.
struct GoRegisterData {
    std::function<void()> GoRegisterCall;
};

}  // namespace folimo
