#pragma once

#include <functional>
#include <map>

#include "reading/bridge/IosCallEventData.h"

namespace folimo {

// The iOS host's messages by id. A message that lacks a key its handler reads is dropped
// with a log line.
class IosCallEventProcessor {
public:
    using Handler = std::function<void(const IosCallEventData&)>;

    IosCallEventProcessor();

    // False when no handler takes the id.
    bool Handle(const IosCallEventData& data) const;

    std::map<int, Handler> iOSCallAppLogic;
};

}  // namespace folimo
