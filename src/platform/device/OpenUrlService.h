#pragma once

#include <memory>
#include <string>

#include "platform/runtime/Runtime.h"

namespace folimo {

// Hands addresses to the device's other apps. Nothing waits for them.
class OpenUrlService : public RuntimeService {
public:
    // This desktop has no store app: the request is written to the console and goes no further.
    static std::unique_ptr<OpenUrlService> CreateDefault(Runtime& runtime);

    // The store app's page at address, opened by the store app named by package.
    virtual void OpenStorePage(const std::string& address, const std::string& package) = 0;
};

}  // namespace folimo
