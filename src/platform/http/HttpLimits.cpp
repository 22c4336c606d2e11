/*
 * Reads the shared limits from the settings and measures a request against them in nanoseconds of
 * the clock its caller passes in. The caller reports byte totals through NoteProgress and asks
 * Expired whether the request must end.
 */
#include "platform/http/HttpLimits.h"

#include "platform/http/HttpOperation.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/Time.h"

namespace folimo {

HttpLimits HttpLimits::FromSettings(const Settings& settings) {
    HttpLimits limits;
    limits.connectTimeoutSeconds = settings.GetDouble("http_connect_timeout_seconds", limits.connectTimeoutSeconds);
    limits.stallSeconds = settings.GetDouble("http_stall_seconds", limits.stallSeconds);
    return limits;
}

HttpDeadline::HttpDeadline(std::int64_t nowNs, std::optional<double> timeoutSeconds, double stallSeconds)
    : startNs_(nowNs), stallNs_(SecondsToNs(stallSeconds)), lastProgressNs_(nowNs) {
    if (timeoutSeconds) timeoutNs_ = SecondsToNs(*timeoutSeconds);
}

void HttpDeadline::NoteProgress(std::uint64_t bytesMoved, std::int64_t nowNs) {
    // Only a changed total restarts the stall clock; reporting 500 bytes again on each frame lets
    // it run on.
    if (bytesMoved == bytesMoved_) return;
    bytesMoved_ = bytesMoved;
    lastProgressNs_ = nowNs;
}

std::optional<std::string_view> HttpDeadline::Expired(std::int64_t nowNs) const {
    // Tested first, so the time-out is the reason given when both limits have passed.
    if (timeoutNs_ && nowNs - startNs_ >= *timeoutNs_) return HttpOperation::kTimedOut;
    if (nowNs - lastProgressNs_ >= stallNs_) return HttpOperation::kStalled;
    return std::nullopt;
}

}  // namespace folimo
