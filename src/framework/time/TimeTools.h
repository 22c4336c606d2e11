#pragma once

#include <string>
#include <string_view>

#include "framework/time/DateTime.h"
#include "platform/tasks/Task.h"

namespace folimo {

// Time texts, the server's date forms, and the cells that carry the Mirel
// reader's reading time.
class TimeTools {
public:
    static constexpr int DefaultReadTime = 300;

    // "hh:mm:ss" with no wrap at 24 hours.
    static std::string IntToTime(int seconds);
    // Now in UTC as "yyyy-MM-dd HH:mm:ss".
    static std::string GetCurrentUTCTime();
    static std::string FormatLocalFormat(DateTime time);
    // "2022-05-26T15:49:59Z"; anything else gives ZeroDate() and an error log.
    static DateTime StrToUtcTimeServerFormat(std::string_view dateStr);
    // Exactly "yyyy-MM-dd HH:mm:ss"; anything else gives ZeroDate() and an error log.
    static DateTime StrToUtcTimeLocalFormat(std::string_view timeStr);
    // Year 1, January 1, 00:00:00: what an unreadable date reads as.
    static DateTime ZeroDate();

    static int& ReadTime();
    static bool& ReadTimeIsGet();
    static int MirelReadTime();
    static bool RecordingTime();

    static Task<> StartRecordMirelReadTime();
    static int StuopRecordMirelReadTime();
};

}  // namespace folimo
