#include "framework/tools/CommonSystemTool.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/runtime/Log.h"

namespace folimo {

namespace {
// Language names as the platform reports them, and the code the server expects.
// Finnish "fu", Norwegian "nn" and Traditional Chinese "tc" are the server's own codes.
constexpr std::array<std::pair<std::string_view, std::string_view>, 44> kLanguageCodes{{
    {"Afrikaans", "af"}, {"Arabic", "ar"},     {"Basque", "eu"},     {"Belarusian", "be"},
    {"Bulgarian", "bg"}, {"Catalan", "ca"},    {"Chinese", "zh"},    {"ChineseSimplified", "zh"},
    {"ChineseTraditional", "tc"}, {"Czech", "cs"}, {"Danish", "da"}, {"Dutch", "nl"},
    {"English", "en"},   {"Estonian", "et"},   {"Faroese", "fo"},    {"Finnish", "fu"},
    {"French", "fr"},    {"German", "de"},     {"Greek", "el"},      {"Hebrew", "he"},
    {"Hungarian", "hu"}, {"Icelandic", "is"},  {"Indonesian", "id"}, {"Italian", "it"},
    {"Japanese", "ja"},  {"Korean", "ko"},     {"Latvian", "lv"},    {"Lithuanian", "lt"},
    {"Norwegian", "nn"}, {"Polish", "pl"},     {"Portuguese", "pt"}, {"Romanian", "ro"},
    {"Russian", "ru"},   {"SerboCroatian", "sr"}, {"Slovak", "sk"},  {"Slovenian", "sl"},
    {"Spanish", "es"},   {"Swedish", "sv"},    {"Thai", "th"},       {"Turkish", "tr"},
    {"Ukrainian", "uk"}, {"Vietnamese", "vi"}, {"Unknown", ""},      {"", ""},
}};

constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;

// Sunday 0 ... Saturday 6.
int Weekday(DateTime t) {
    const auto day = std::chrono::floor<std::chrono::days>(t);
    return static_cast<int>(std::chrono::weekday(day).c_encoding());
}
}  // namespace

std::string CommonSystemTool::LanguageCode(std::string_view systemLanguage) {
    for (const auto& [name, code] : kLanguageCodes)
        if (name == systemLanguage) return std::string(code);
    return "";
}

std::string CommonSystemTool::TimeZoneText(int utcOffsetSeconds) {
    const int total = std::abs(utcOffsetSeconds);
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d%02d%02d", total / 3600, (total / 60) % 60, total % 60);
    return std::string("CST ") + (utcOffsetSeconds < 0 ? "-" : "+") + digits;
}

std::string CommonSystemTool::UrlEncode(std::string_view source) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(source.size() * 3);
    for (const char ch : source) {
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '!' || c == '*' || c == '(' || c == ')';
        if (plain) {
            out += ch;
        } else if (c == ' ') {
            out += "%20";
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::int64_t CommonSystemTool::ChangeSecToMin(std::int64_t sec) {
    if (sec < 0) {
        PlatformLog::Error("reading time is negative; reported as 5 minutes");
        sec = 300;
    } else if (sec <= 30) {
        sec = 0;
    } else if (sec > 900) {
        sec = 900;
    }
    return (sec + 59) / 60;
}

DateTime CommonSystemTool::GetDateTimeWeekFirstDayMon(DateTime time) {
    const int wd = Weekday(time);
    const int back = wd == 0 ? 6 : wd - 1;
    return time - std::chrono::milliseconds(back * kDayMs);
}

DateTime CommonSystemTool::GetDateTimeWeekLastDaySun(DateTime time) {
    const int wd = Weekday(time);
    const int forward = wd == 0 ? 0 : 7 - wd;
    return time + std::chrono::milliseconds(forward * kDayMs);
}

}  // namespace folimo
