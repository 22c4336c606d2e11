/*
 * Turns analytics calls into timestamped events and appends each as one JSON line to a local file.
 * The base class handles the session and builds the event; the backend's Record only writes it.
 * Session tracking has to be switched on before Init, which is where the start event is logged.
 */
#include "platform/analytics/AnalyticsClient.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/analytics/JsonlAppender.h"

namespace folimo {

namespace {
// Nothing leaves the machine: every event becomes a line of the data folder.
class LocalAnalyticsClient final : public AnalyticsClient {
public:
    explicit LocalAnalyticsClient(Runtime& runtime)
        : file_(runtime.persistentDataPath() / "analytics" / "events.jsonl", runtime.Workers()) {}
    // Ends the session here because the end event needs this class's Record and file_, both gone
    // by the time the base destructor runs.
    ~LocalAnalyticsClient() override { EndSession(); }

protected:
    void Record(Event event) override {
        json::Json line = json::Json::object();
        line["time"] = std::move(event.time);
        line["event"] = std::move(event.name);
        line["properties"] = std::move(event.properties);
        // The key is written even without a user, as null, so the lines share one shape.
        line["user_id"] = event.userId ? json::Json(*event.userId) : json::Json(nullptr);
        file_.Append(json::DumpCompact(line));
    }

private:
    JsonlAppender file_;
};
}  // namespace

std::unique_ptr<AnalyticsClient> AnalyticsClient::CreateDefault(Runtime& runtime) {
    return std::make_unique<LocalAnalyticsClient>(runtime);
}

void AnalyticsClient::Init(std::string apiKey) {
    apiKey_ = std::move(apiKey);
    initialized_ = true;
    // The open flag keeps a second Init from logging another start.
    if (trackingSessionEvents_ && !sessionOpen_) {
        sessionOpen_ = true;
        LogEvent(SessionStart);
    }
}

void AnalyticsClient::EndSession() {
    if (!sessionOpen_) return;
    // Cleared first, so a repeated call logs no second end.
    sessionOpen_ = false;
    LogEvent(SessionEnd);
}

void AnalyticsClient::LogEvent(std::string_view name, json::Json properties) {
    if (!properties.is_object()) properties = json::Json::object();
    if (logging_) PlatformLog::Info("analytics event: " + std::string(name));
    Record(Event{AnalyticsTimestamp(), std::string(name), std::move(properties), userId_});
}

std::string AnalyticsTimestamp() {
    using namespace std::chrono;
    const auto now = Runtime::Require().wallClock().NowUtc();
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count();
    // Division truncates towards zero, so times before 1970 need one second less: -1500 ms gives
    // -2 s here and 500 ms below, which together make -1.5 s.
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000 - (ms % 1000 < 0 ? 1 : 0));
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[80];  // room for any int in each field, so no format can truncate
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(((ms % 1000) + 1000) % 1000));
    return text;
}

}  // namespace folimo
