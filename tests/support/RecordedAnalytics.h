#pragma once

#include <string>

#include "platform/analytics/RecordingAnalyticsClient.h"
#include "platform/analytics/RecordingAttributionClient.h"
#include "platform/json/Json.h"
#include "platform/runtime/Runtime.h"

namespace folimo::test {

// The in-memory clients that TestApp installs.
inline RecordingAnalyticsClient& RecordedAnalytics() {
    return static_cast<RecordingAnalyticsClient&>(Runtime::Require().Service<AnalyticsClient>());
}
inline RecordingAttributionClient& RecordedAttribution() {
    return static_cast<RecordingAttributionClient&>(Runtime::Require().Service<AttributionClient>());
}

// Text values as one JSON object in their order, for comparing with an expected text.
inline std::string ValuesText(const AttributionClient::Values& values) {
    json::Json object = json::Json::object();
    for (const auto& [key, value] : values) object[key] = value;
    return json::DumpCompact(object);
}

}  // namespace folimo::test
