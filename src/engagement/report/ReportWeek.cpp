/*
 * Works out one Monday-to-Sunday week from an offset, builds the report request for it and reads
 * the answer. At fixes the two days, and the headings and the request path are then all formatted
 * from that same pair. Parse turns the reply text into counts and a list of days through IntOf,
 * which takes numbers and numeric texts alike. SetButtons works from the offset alone and needs no
 * ReportWeek.
 */
#include "engagement/report/ReportWeek.h"

#include <cstdio>

#include "framework/tools/CommonSystemTool.h"
#include "net/api/URLConstants.h"
#include "net/session/UserMgr.h"
#include "platform/json/Json.h"
#include "platform/ui/Button.h"

namespace folimo {

namespace {
constexpr std::chrono::days kWeek{7};

std::chrono::year_month_day Day(DateTime t) { return std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(t)}; }

std::string MonthDay(DateTime t, char separator) {
    const auto d = Day(t);
    return std::to_string(static_cast<unsigned>(d.month())) + separator + std::to_string(static_cast<unsigned>(d.day()));
}

}  // namespace

// The clock is read once, so both ends belong to the same week even around midnight. On Wednesday
// 2024-03-13, offset -1 gives the reference 2024-03-06 and so 2024-03-04 to 2024-03-10.
ReportWeek ReportWeek::At(int offset) {
    const DateTime reference = LocalNow() + offset * kWeek;
    return {CommonSystemTool::GetDateTimeWeekFirstDayMon(reference), CommonSystemTool::GetDateTimeWeekLastDaySun(reference)};
}

std::string ReportWeek::DateText(DateTime day) {
    const auto d = Day(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                  static_cast<unsigned>(d.day()));
    return text;
}

std::string ReportWeek::TabHeading() const { return MonthDay(monday, '.') + " - " + MonthDay(sunday, '.'); }

std::string ReportWeek::LogHeading() const { return "(" + MonthDay(monday, '/') + " - " + MonthDay(sunday, '/') + ")"; }

std::string ReportWeek::RequestPath() const {
    return std::string(URLConstants::ReportUrl) + "?userId=" + CommonSystemTool::UrlEncode(UserMgr::Instance().UserID()) +
           "&startTimeStr=" + DateText(monday) + "&endTimeStr=" + DateText(sunday);
}

void ReportWeek::SetButtons(Button* previous, Button* next, int offset) {
    if (next) next->SetInteractable(offset < 0);
    if (!previous) return;
    // At -11 the button may still lead to -12, while at -12 it is off. The account check looks at
    // offset - 1, the week a press would show.
    previous->SetInteractable(offset > kOldest &&
                              CommonSystemTool::JudgeCreateTimeInWeek(LocalNow() + (offset - 1) * kWeek));
}

std::optional<ReportReply> ReportReply::Parse(const std::string& text) {
    const auto root = json::ParseJson(text);
    // IntOf lets a code sent as the text "200" pass too.
    if (!root || !root->is_object() || IntOf(*root, "code") != 200) return std::nullopt;
    const auto data = root->find("data");
    if (data == root->end() || !data->is_object()) return std::nullopt;
    ReportReply reply;
    reply.books = IntOf(*data, "books");
    reply.readTime = IntOf(*data, "readTime");
    if (const auto days = data->find("weekData"); days != data->end() && days->is_array())
        for (std::size_t i = 0; i < days->size() && i < 7; ++i) {
            // An entry that is not an object becomes an empty one instead of being skipped, so
            // later days keep their index.
            nlohmann::ordered_json day = (*days)[i].is_object() ? (*days)[i] : nlohmann::ordered_json::object();
            if (!day.contains("bookList") || !day["bookList"].is_array()) day["bookList"] = nlohmann::ordered_json::array();
            reply.weekData.push_back(std::move(day));
        }
    return reply;
}

int ReportReply::BookCount(const nlohmann::ordered_json& day) { return IntOf(day, "bookCount"); }

int ReportReply::IntOf(const nlohmann::ordered_json& object, const char* key) {
    if (!object.is_object()) return 0;
    const auto it = object.find(key);
    if (it == object.end()) return 0;
    if (it->is_number()) return it->get<int>();
    if (it->is_string()) {
        // Leading digits are enough: "15 min" gives 15, and a text without a number leaves 0.
        int value = 0;
        const auto& text = it->get_ref<const std::string&>();
        std::sscanf(text.c_str(), "%d", &value);
        return value;
    }
    return 0;
}

}  // namespace folimo
