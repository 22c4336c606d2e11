/*
 * Converts between dates and text and counts reading seconds. Both parsers cut the text into date
 * and clock pieces and let Compose check them, so they share one set of range rules and one
 * failure path, Unreadable. The reading counter is a coroutine that adds one per second to shared
 * cells; starting, stopping and reading it all go through those cells.
 */
#include "framework/time/TimeTools.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <vector>

#include "framework/log/PicBookDebug.h"
#include "platform/runtime/Runtime.h"
#include "platform/tasks/Awaiters.h"

namespace folimo {

namespace {
using namespace std::chrono;

struct ReadTimeCells {
    int readTime = TimeTools::DefaultReadTime;
    bool readTimeIsGet = false;
    int mirelReadTime = 0;
    bool recordingTime = false;
    int counterGeneration = 0;  // a restart ends the previous counter's loop
};

ReadTimeCells& Cells() { return RuntimeStatic<ReadTimeCells>::Get(); }

// The whole text must be a number: empty text, "12a", " 5" and values too large for int give
// nothing. A minus sign is accepted, so callers check the range.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || p != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Empty pieces are kept, so n separators give n + 1 pieces and "1::2" gives three. The pieces are
// views into text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// A valid calendar date and time from its six pieces, or nothing.
std::optional<DateTime> Compose(const std::vector<std::string_view>& date, const std::vector<std::string_view>& clock) {
    // The count check comes first because the loop below indexes three pieces of each list.
    if (date.size() != 3 || clock.size() != 3) return std::nullopt;
    int v[6];
    for (int i = 0; i < 3; ++i) {
        auto d = WholeNumber(date[static_cast<std::size_t>(i)]);
        auto c = WholeNumber(clock[static_cast<std::size_t>(i)]);
        if (!d || !c) return std::nullopt;
        v[i] = *d;
        v[i + 3] = *c;
    }
    // The calendar the dates come from runs from year 1 to 9999; year{} alone takes 0 and 10000.
    if (v[0] < 1 || v[0] > 9999) return std::nullopt;
    const year_month_day ymd{year{v[0]}, month{static_cast<unsigned>(v[1])}, day{static_cast<unsigned>(v[2])}};
    // ok() knows month lengths and leap years: 2024-02-29 passes, 2023-02-29 does not. Second 60
    // is refused.
    if (!ymd.ok() || v[3] < 0 || v[3] > 23 || v[4] < 0 || v[4] > 59 || v[5] < 0 || v[5] > 59) return std::nullopt;
    return DateTime(sys_days(ymd)) + hours(v[3]) + minutes(v[4]) + seconds(v[5]);
}

DateTime Unreadable(std::string_view text, const char* form) {
    PicBookDebug::LogError(std::string("date text is not in the ") + form + " form: " + std::string(text));
    return TimeTools::ZeroDate();
}
}  // namespace

DateTime TimeTools::ZeroDate() { return DateTime(sys_days(year{1} / January / 1)); }

// 3661 gives "01:01:01" and 90000 gives "25:00:00".
std::string TimeTools::IntToTime(int seconds) {
    char out[32];
    std::snprintf(out, sizeof out, "%02d:%02d:%02d", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
    return out;
}

std::string TimeTools::FormatLocalFormat(DateTime time) {
    // Rounding down, not toward zero, keeps the time of day positive for dates before 1970: one
    // second before the epoch is 1969-12-31 23:59:59.
    const auto day = floor<days>(time);
    const year_month_day ymd{day};
    const hh_mm_ss hms{floor<std::chrono::seconds>(time - day)};
    char out[40];
    std::snprintf(out, sizeof out, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return out;
}

std::string TimeTools::GetCurrentUTCTime() { return FormatLocalFormat(UtcNow()); }

DateTime TimeTools::StrToUtcTimeServerFormat(std::string_view dateStr) {
    const auto t = dateStr.find('T');
    if (t == std::string_view::npos || dateStr.find('Z') == std::string_view::npos ||
        dateStr.find('-') == std::string_view::npos)
        return Unreadable(dateStr, "server");
    // The clock text is rebuilt without its 'Z' so that its last piece is a bare number. Fractions
    // of a second are not accepted: "59.123" fails as a whole number.
    std::string clock;
    for (char c : dateStr.substr(t + 1))
        if (c != 'Z') clock += c;
    if (auto parsed = Compose(Split(dateStr.substr(0, t), '-'), Split(clock, ':'))) return *parsed;
    return Unreadable(dateStr, "server");
}

DateTime TimeTools::StrToUtcTimeLocalFormat(std::string_view timeStr) {
    // Exactly 19 characters with the separators in place.
    const bool shaped = timeStr.size() == 19 && timeStr[4] == '-' && timeStr[7] == '-' && timeStr[10] == ' ' &&
                        timeStr[13] == ':' && timeStr[16] == ':';
    if (shaped) {
        // The shape test fixes only the length and separators; Compose still rejects letters and
        // impossible dates.
        if (auto parsed = Compose(Split(timeStr.substr(0, 10), '-'), Split(timeStr.substr(11), ':'))) return *parsed;
    }
    return Unreadable(timeStr, "yyyy-MM-dd HH:mm:ss");
}

// Returned by reference, so a caller's assignment changes the shared cell directly.
int& TimeTools::ReadTime() { return Cells().readTime; }
bool& TimeTools::ReadTimeIsGet() { return Cells().readTimeIsGet; }
int TimeTools::MirelReadTime() { return Cells().mirelReadTime; }
bool TimeTools::RecordingTime() { return Cells().recordingTime; }

Task<> TimeTools::StartRecordMirelReadTime() {
    ReadTimeCells& cells = Cells();
    cells.mirelReadTime = 0;
    cells.recordingTime = true;
    // Each start takes a new number. If recording is stopped and started again within one second,
    // the old loop would find recordingTime true again; the changed number is what ends it.
    const int generation = ++cells.counterGeneration;
    while (Cells().recordingTime && Cells().counterGeneration == generation) {
        co_await Delay(1.0);
        // Checked again after the wait, so an outdated loop leaves without adding its second to
        // the new count.
        if (Cells().counterGeneration != generation) co_return;
        // The limit is passed at 1001, which clears the flag and ends the loop.
        if (++Cells().mirelReadTime > 1000) Cells().recordingTime = false;
    }
}

// The count stays readable after stopping; the next start sets it to zero.
int TimeTools::StuopRecordMirelReadTime() {
    Cells().recordingTime = false;
    return Cells().mirelReadTime;
}

}  // namespace folimo
