#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace folimo {

class Settings;

// Limits that every transfer shares, from the settings of the build: a stalled or
// unreachable peer always ends a transfer as a failure.
struct HttpLimits {
    double connectTimeoutSeconds = 30;
    double stallSeconds = 120;  // nothing sent or received for this long

    static HttpLimits FromSettings(const Settings& settings);
};

// The frame-time limits of one main-thread request: its own time-out, counted from
// sending, and the stall limit, counted from the last byte that moved.
class HttpDeadline {
public:
    HttpDeadline(std::int64_t nowNs, std::optional<double> timeoutSeconds, double stallSeconds);

    // bytesMoved: every byte sent or received so far.
    void NoteProgress(std::uint64_t bytesMoved, std::int64_t nowNs);
    // Why the request must end now, or nothing.
    std::optional<std::string_view> Expired(std::int64_t nowNs) const;

private:
    std::int64_t startNs_;
    std::optional<std::int64_t> timeoutNs_;
    std::int64_t stallNs_;
    std::int64_t lastProgressNs_;
    std::uint64_t bytesMoved_ = 0;
};

}  // namespace folimo
