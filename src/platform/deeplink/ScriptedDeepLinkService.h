#pragma once

#include "platform/deeplink/DeepLinkService.h"

namespace folimo {

// Tests hand links to the app as the platform would.
class ScriptedDeepLinkService final : public DeepLinkService {
public:
    using DeepLinkService::Activate;
};

}  // namespace folimo
