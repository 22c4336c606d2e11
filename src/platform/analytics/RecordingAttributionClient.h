#pragma once

#include <string>
#include <vector>

#include "platform/analytics/AttributionClient.h"

namespace folimo {

// Keeps every event in memory, for tests.
class RecordingAttributionClient final : public AttributionClient {
public:
    struct Event {
        std::string name;
        Values values;
    };
    std::vector<Event> events;

    void LogEvent(std::string_view name, const Values& values) override { events.push_back({std::string(name), values}); }
};

}  // namespace folimo
