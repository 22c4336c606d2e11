#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/time/DateTime.h"

namespace folimo {

class Button;

// One week of the reading report, Monday to Sunday, by its offset from the current week
// (0 now, -1 the week before, down to kOldest).
struct ReportWeek {
    static constexpr int kOldest = -12;

    DateTime monday;
    DateTime sunday;

    // The week holding now (local wall clock) + 7 x offset days.
    static ReportWeek At(int offset);

    // "YYYY-MM-DD", as the report request names the days.
    static std::string DateText(DateTime day);
    // "3.4 - 3.10" on the tab, "(3/4 - 3/10)" in the reading log.
    std::string TabHeading() const;
    std::string LogHeading() const;
    // The report request's path and query for the session's user.
    std::string RequestPath() const;

    // Next is off at the current week; previous at the oldest, or when the account did not
    // exist yet in the week before.
    static void SetButtons(Button* previous, Button* next, int offset);
};

// The report's answer, read leniently: at most seven days, a day without "bookList" has none.
struct ReportReply {
    int books = 0;
    int readTime = 0;
    nlohmann::ordered_json weekData = nlohmann::ordered_json::array();

    // None for an answer without `data` or whose code is not 200.
    static std::optional<ReportReply> Parse(const std::string& text);
    static int BookCount(const nlohmann::ordered_json& day);
    // An integer field as the server sends it: a number or a numeric text; 0 otherwise.
    static int IntOf(const nlohmann::ordered_json& object, const char* key);
};

}  // namespace folimo
