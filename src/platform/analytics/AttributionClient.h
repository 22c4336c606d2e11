#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/Runtime.h"

namespace folimo {

// The install-attribution client: a few named events with text values, in their order.
// No call fails towards its caller or blocks it.
class AttributionClient : public RuntimeService {
public:
    using Values = std::vector<std::pair<std::string, std::string>>;

    // The local recorder: one JSON line per event in analytics/attribution.jsonl of the data folder.
    static std::unique_ptr<AttributionClient> CreateDefault(Runtime& runtime);

    virtual void LogEvent(std::string_view name, const Values& values) = 0;
};

}  // namespace folimo
