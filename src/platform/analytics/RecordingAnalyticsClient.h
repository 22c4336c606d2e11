#pragma once

#include <vector>

#include "platform/analytics/AnalyticsClient.h"

namespace folimo {

// Keeps every event in memory, for tests.
class RecordingAnalyticsClient final : public AnalyticsClient {
public:
    std::vector<Event> events;

protected:
    void Record(Event event) override { events.push_back(std::move(event)); }
};

}  // namespace folimo
