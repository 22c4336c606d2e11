/*
 * Writes each attribution event as one compact JSON object with a timestamp, the event name and
 * its values, and hands the text to a JsonlAppender that uses the runtime's workers.
 */
#include "platform/analytics/AttributionClient.h"

#include "platform/analytics/AnalyticsClient.h"
#include "platform/analytics/JsonlAppender.h"
#include "platform/json/Json.h"

namespace folimo {

namespace {
class LocalAttributionClient final : public AttributionClient {
public:
    explicit LocalAttributionClient(Runtime& runtime)
        : file_(runtime.persistentDataPath() / "analytics" / "attribution.jsonl", runtime.Workers()) {}

    void LogEvent(std::string_view name, const Values& values) override {
        json::Json texts = json::Json::object();
        // Assigned by key, so a key given twice appears once in the line, with its last value.
        for (const auto& [key, value] : values) texts[key] = value;
        json::Json line = json::Json::object();
        line["time"] = AnalyticsTimestamp();
        line["event"] = std::string(name);
        line["values"] = std::move(texts);
        file_.Append(json::DumpCompact(line));
    }

private:
    JsonlAppender file_;
};
}  // namespace

std::unique_ptr<AttributionClient> AttributionClient::CreateDefault(Runtime& runtime) {
    return std::make_unique<LocalAttributionClient>(runtime);
}

}  // namespace folimo
