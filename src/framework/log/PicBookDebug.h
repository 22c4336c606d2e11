#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/runtime/Log.h"

namespace folimo {

namespace detail {
inline void AppendLogText(std::string& out, std::string_view text) { out += text; }
inline void AppendLogText(std::string& out, const char* text) {
    if (text) out += text;
}
inline void AppendLogText(std::string& out, char c) { out += c; }
inline void AppendLogText(std::string& out, bool b) { out += b ? "true" : "false"; }
inline void AppendLogText(std::string& out, std::nullptr_t) { (void)out; }

template <class T>
    requires(std::is_arithmetic_v<T> && !std::same_as<T, bool> && !std::same_as<T, char>)
void AppendLogText(std::string& out, T value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

template <class T>
    requires std::is_enum_v<T>
void AppendLogText(std::string& out, T value) {
    AppendLogText(out, static_cast<std::underlying_type_t<T>>(value));
}

// JSON values and other objects that write themselves out.
template <class T>
    requires requires(const T& v) {
        { v.dump() } -> std::convertible_to<std::string>;
    }
void AppendLogText(std::string& out, const T& value) {
    out += value.dump();
}
}  // namespace detail

// The app's log: the fixed prefix and the text form of what it is given, written to
// the platform log, and only while the debug switch (the build's "log_debug"
// setting) is on. With the switch off nothing is formatted.
class PicBookDebug {
public:
    static constexpr std::string_view logPrefix = "Book Log-----";

    static bool IsDebug();

    // Each value's text is joined to the prefix without a separator; none gives the prefix alone.
    template <class... Info>
    static void Log(const Info&... info) {
        Write(LogLevel::Info, info...);
    }
    template <class... Info>
    static void LogWarning(const Info&... info) {
        Write(LogLevel::Warning, info...);
    }
    template <class... Info>
    static void LogError(const Info&... info) {
        Write(LogLevel::Error, info...);
    }

private:
    template <class... Info>
    static void Write(LogLevel level, const Info&... info) {
        if (!IsDebug()) return;
        std::string text(logPrefix);
        (detail::AppendLogText(text, info), ...);
        PlatformLog::Write(level, text);
    }
};

}  // namespace folimo
