/*
 * Gathers what the server needs to know about the device and the user, and does small conversions
 * for time and text. GetHeader builds a JSON text from device, application and language data. The
 * week helpers both start from Weekday and move by whole days, and JudgeCreateTimeInWeek uses the
 * Sunday one to compare a week with the account's creation time.
 */
#include "framework/tools/CommonSystemTool.h"

#include <cstdio>
#include <cstdlib>

#include "framework/core/BookControllerInfo.h"
#include "framework/core/SessionInfo.h"
#include "framework/log/PicBookDebug.h"
#include "framework/time/TimeTools.h"
#include "platform/device/DeviceInfo.h"
#include "platform/json/Json.h"
#include "platform/runtime/Provider.h"
#include "platform/runtime/Runtime.h"

namespace folimo {

namespace {
constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;

// Sunday 0 ... Saturday 6.
int Weekday(DateTime t) {
    // Rounded down to the day, so times before 1970 also get the right weekday.
    const auto day = std::chrono::floor<std::chrono::days>(t);
    return static_cast<int>(std::chrono::weekday(day).c_encoding());
}
}  // namespace

std::string CommonSystemTool::LanguageCode(SystemLanguage language) {
    // Finnish "fu", Norwegian "nn" and Traditional Chinese "tc" are the server's own codes.
    switch (language) {
        case SystemLanguage::Afrikaans: return "af";
        case SystemLanguage::Arabic: return "ar";
        case SystemLanguage::Basque: return "eu";
        case SystemLanguage::Belarusian: return "be";
        case SystemLanguage::Bulgarian: return "bg";
        case SystemLanguage::Catalan: return "ca";
        // Plain Chinese and Simplified Chinese share one code; only Traditional has its own.
        case SystemLanguage::Chinese: return "zh";
        case SystemLanguage::ChineseSimplified: return "zh";
        case SystemLanguage::ChineseTraditional: return "tc";
        case SystemLanguage::Czech: return "cs";
        case SystemLanguage::Danish: return "da";
        case SystemLanguage::Dutch: return "nl";
        case SystemLanguage::English: return "en";
        case SystemLanguage::Estonian: return "et";
        case SystemLanguage::Faroese: return "fo";
        case SystemLanguage::Finnish: return "fu";
        case SystemLanguage::French: return "fr";
        case SystemLanguage::German: return "de";
        case SystemLanguage::Greek: return "el";
        case SystemLanguage::Hebrew: return "he";
        case SystemLanguage::Hungarian: return "hu";
        case SystemLanguage::Icelandic: return "is";
        case SystemLanguage::Indonesian: return "id";
        case SystemLanguage::Italian: return "it";
        case SystemLanguage::Japanese: return "ja";
        case SystemLanguage::Korean: return "ko";
        case SystemLanguage::Latvian: return "lv";
        case SystemLanguage::Lithuanian: return "lt";
        case SystemLanguage::Norwegian: return "nn";
        case SystemLanguage::Polish: return "pl";
        case SystemLanguage::Portuguese: return "pt";
        case SystemLanguage::Romanian: return "ro";
        case SystemLanguage::Russian: return "ru";
        case SystemLanguage::SerboCroatian: return "sr";
        case SystemLanguage::Slovak: return "sk";
        case SystemLanguage::Slovenian: return "sl";
        case SystemLanguage::Spanish: return "es";
        case SystemLanguage::Swedish: return "sv";
        case SystemLanguage::Thai: return "th";
        case SystemLanguage::Turkish: return "tr";
        case SystemLanguage::Ukrainian: return "uk";
        case SystemLanguage::Vietnamese: return "vi";
        case SystemLanguage::Unknown: return "";
    }
    // A value that matches no case gives the empty code, the same as Unknown.
    return "";
}

std::string CommonSystemTool::CheckAndSetUserLanguage() {
    return LanguageCode(Runtime::Require().Service<DeviceInfo>().systemLanguage());
}

std::string CommonSystemTool::GetHeader(const std::string& etz) {
    DeviceInfo& device = Runtime::Require().Service<DeviceInfo>();
    std::string uuid;
    if (auto* book = Provider<BookControllerInfo>::Find()) uuid = book->GetDeviceUID();
    // The device's own identifier stands in when there is no book controller or it has no UID.
    if (uuid.empty()) uuid = device.deviceUniqueIdentifier();
    const std::string& os = device.operatingSystem();
    json::Json info = json::Json::object();
    // Every platform other than IPhonePlayer is reported as "android".
    info["os_type"] = Application::platform() == RuntimePlatform::IPhonePlayer ? "ios" : "android";
    info["device_model"] = device.deviceModel();
    info["device_brand"] = device.deviceName();
    info["device_uuid"] = uuid;
    // Keeps the part before the first '/'. Without a '/', find returns npos and substr keeps the
    // whole text.
    info["os_ver"] = os.substr(0, os.find('/'));
    info["app_ver"] = Application::version();
    info["eLng"] = CheckAndSetUserLanguage();
    info["eTz"] = etz;
    return json::DumpIndented(info);
}

bool CommonSystemTool::JudgeCreateTimeInWeek(DateTime time) {
    // No account means no creation time: every week may be browsed.
    const auto* session = Provider<SessionInfo>::Find();
    const std::string text = session ? session->GetCreatTime() : "";
    // An empty creation time is treated like a missing account.
    if (text.empty()) return true;
    // The letter 'T' occurs in the server form and not in the local one, so it picks the parser.
    // Text that cannot be read becomes year 1, which lies before any ordinary week and so gives
    // true.
    const DateTime created = text.find('T') != std::string::npos ? TimeTools::StrToUtcTimeServerFormat(text)
                                                                 : TimeTools::StrToUtcTimeLocalFormat(text);
    return created <= GetDateTimeWeekLastDaySun(time);
}

std::string CommonSystemTool::TimeZoneText(int utcOffsetSeconds) {
    // The sign is split off first, so the divisions work on a positive number: 19800 gives "CST
    // +053000" and -12600 gives "CST -033000".
    const int total = std::abs(utcOffsetSeconds);
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d%02d%02d", total / 3600, (total / 60) % 60, total % 60);
    return std::string("CST ") + (utcOffsetSeconds < 0 ? "-" : "+") + digits;
}

// Works byte by byte, so a UTF-8 character becomes one escape per byte: "é" gives "%c3%a9". The
// hex digits are lower case, and '+' is escaped as "%2b".
std::string CommonSystemTool::UrlEncode(std::string_view source) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // Three output characters per byte is the worst case, so the string does not grow again in the
    // loop.
    out.reserve(source.size() * 3);
    for (const char ch : source) {
        // Unsigned, because a negative char would give a negative index into kHex.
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

// Clamps the seconds, then rounds up to whole minutes. Up to 30 seconds counts as 0, 31 gives 1,
// 61 gives 2, and anything above 900 gives 15. A negative value is logged and becomes 300 seconds,
// so 5 minutes.
std::int64_t CommonSystemTool::ChangeSecToMin(std::int64_t sec) {
    if (sec < 0) {
        PicBookDebug::LogError("reading time is negative; reported as 5 minutes");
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
    // The week starts on Monday, but Sunday is numbered 0, so it needs its own case: Sunday goes
    // back 6 days, Wednesday (3) goes back 2. The time of day is kept.
    const int back = wd == 0 ? 6 : wd - 1;
    return time - std::chrono::milliseconds(back * kDayMs);
}

DateTime CommonSystemTool::GetDateTimeWeekLastDaySun(DateTime time) {
    const int wd = Weekday(time);
    // Sunday is already the last day and moves by 0; Wednesday (3) moves forward 4. The time of
    // day is kept here too, so the result is not the end of that Sunday.
    const int forward = wd == 0 ? 0 : 7 - wd;
    return time + std::chrono::milliseconds(forward * kDayMs);
}

}  // namespace folimo
