#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace folimo {

enum class LogLevel { Info, Warning, Error };

// The platform's console. The current Runtime owns the sink, so a test can read
// what was written; without a Runtime lines go to stderr.
class PlatformLog {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Writes to stderr with a level prefix; the default sink.
    static void WriteToStderr(LogLevel level, std::string_view text);
};

}  // namespace folimo
