#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/time/DateTime.h"
#include "platform/device/SystemLanguage.h"

namespace folimo {

// What the app tells the server about the device, and the reading-time and week
// arithmetic that reading records and the weekly report share.
class CommonSystemTool {
public:
    // The eLng code of the device language; "" for a language outside the table.
    static std::string CheckAndSetUserLanguage();
    // The device JSON of the phoneInfo header, indented, not yet encoded.
    static std::string GetHeader(const std::string& etz);
    // "CST " and the signed UTC offset as hhmmss.
    static std::string TimeZoneText(int utcOffsetSeconds);
    static std::string UrlEncode(std::string_view source);
    static std::int64_t ChangeSecToMin(std::int64_t sec);
    static DateTime GetDateTimeWeekFirstDayMon(DateTime time);
    static DateTime GetDateTimeWeekLastDaySun(DateTime time);
    static bool JudgeCreateTimeInWeek(DateTime time);

    static std::string LanguageCode(SystemLanguage language);
};

}  // namespace folimo
