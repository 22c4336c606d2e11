#pragma once

#include <string>
#include <vector>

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

// The analytics events so far, each as its name and its properties, without those every start logs.
inline std::vector<std::string> AnalyticsEventTexts() {
    std::vector<std::string> out;
    for (const auto& e : RecordedAnalytics().events)
        if (e.name != "session_start" && e.name != "App Open") out.push_back(e.name + " " + json::DumpCompact(e.properties));
    return out;
}

// Text values as one JSON object in their order, for comparing with an expected text.
inline std::string ValuesText(const AttributionClient::Values& values) {
    json::Json object = json::Json::object();
    for (const auto& [key, value] : values) object[key] = value;
    return json::DumpCompact(object);
}

}  // namespace folimo::test
