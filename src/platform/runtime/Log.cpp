/*
 * Routes log lines to the current Runtime, whose sink decides where they go, and falls back to
 * stderr when there is none.
 */
#include "platform/runtime/Log.h"

#include <cstdio>
#include <mutex>

#include "platform/runtime/Runtime.h"

namespace folimo {

namespace {
// Built on first use, so logging works even during static initialization.
std::mutex& StderrMutex() {
    static std::mutex m;  // guards interleaving only; holds no state
    return m;
}
}  // namespace

void PlatformLog::Info(std::string_view text) { Write(LogLevel::Info, text); }
void PlatformLog::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void PlatformLog::Error(std::string_view text) { Write(LogLevel::Error, text); }

void PlatformLog::Write(LogLevel level, std::string_view text) {
    if (Runtime* rt = Runtime::Current()) {
        rt->WriteLog(level, text);
        return;
    }
    WriteToStderr(level, text);
}

void PlatformLog::WriteToStderr(LogLevel level, std::string_view text) {
    const char* prefix = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warn] " : "";
    std::lock_guard lock(StderrMutex());
    // A string_view need not end in a null byte, so the length is passed explicitly.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

}  // namespace folimo
