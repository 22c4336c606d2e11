#pragma once

#include <functional>
#include <string_view>

#include "framework/core/SingletonBase.h"

namespace folimo {

// The start-up data loads and the readiness keys that screens wait on.
class RequestUtil : public SingletonBase<RequestUtil> {
public:
    // A one-shot callback once the key is ready; a later one for the same key replaces it.
    void WaitForData(std::string_view key, std::function<void()> callback);
    // The parent and guest start-up loads, fire and forget.
    void RequestData();
    // Marks a readiness key as set.
    void SetDataOk(std::string_view key);
};

}  // namespace folimo
