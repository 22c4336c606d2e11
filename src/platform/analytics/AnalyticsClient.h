#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/Json.h"
#include "platform/runtime/Runtime.h"

namespace folimo {

// The product-analytics client: settings, the user, and events with properties kept in
// their order. No call fails towards its caller or blocks it; where an event goes is the
// backend's business.
class AnalyticsClient : public RuntimeService {
public:
    struct Event {
        std::string time;  // UTC, "2026-01-01T00:00:00.000Z"
        std::string name;
        json::Json properties = json::Json::object();
        std::optional<std::string> userId;
    };

    static constexpr std::string_view SessionStart = "session_start";
    static constexpr std::string_view SessionEnd = "session_end";

    // The local recorder: one JSON line per event in analytics/events.jsonl of the data folder.
    static std::unique_ptr<AnalyticsClient> CreateDefault(Runtime& runtime);

    void SetServerUrl(std::string url) { serverUrl_ = std::move(url); }
    // The client's own console lines, one per event (its name only).
    void SetLogging(bool on) { logging_ = on; }
    // Session start at Init and session end when the client ends.
    void SetTrackingSessionEvents(bool on) { trackingSessionEvents_ = on; }
    void Init(std::string apiKey);
    void EnableCoppaControl() { coppaControl_ = true; }
    void SetUserId(std::string userId) { userId_ = std::move(userId); }
    // properties: an object; anything else is recorded as no properties.
    void LogEvent(std::string_view name, json::Json properties = json::Json::object());

    const std::string& serverUrl() const { return serverUrl_; }
    bool logging() const { return logging_; }
    bool trackingSessionEvents() const { return trackingSessionEvents_; }
    const std::string& apiKey() const { return apiKey_; }
    bool initialized() const { return initialized_; }
    bool coppaControl() const { return coppaControl_; }
    const std::optional<std::string>& userId() const { return userId_; }

protected:
    // Called on the caller's (main) thread, in call order.
    virtual void Record(Event event) = 0;
    // For a backend's destructor: the session's end, when one was started.
    void EndSession();

private:
    std::string serverUrl_;
    std::string apiKey_;
    std::optional<std::string> userId_;
    bool logging_ = false;
    bool trackingSessionEvents_ = false;
    bool coppaControl_ = false;
    bool initialized_ = false;
    bool sessionOpen_ = false;
};

// The current UTC time of the Runtime's wall clock, to the millisecond.
std::string AnalyticsTimestamp();

}  // namespace folimo
