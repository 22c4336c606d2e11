/*
 * Keeps a reading log per account in memory and answers a week of it as JSON. The constructor
 * loads the seed readings and a catalogue of book fields, and neither changes afterwards. Both the
 * weekly report and a newly finished book reach a log through LogOf, which creates it from the
 * seed on first use, so it does not matter which comes first. The logs are shared between requests
 * and guarded by one mutex.
 */
#include "Reports.h"

#include <algorithm>
#include <chrono>
#include <fstream>

#include "AccountFields.h"
#include "Fixtures.h"
#include "ServerDay.h"

namespace folimo::devserver {

namespace {
constexpr std::string_view kReport = "operate/v2/report";
constexpr int kWeekDays = 7;

// "YYYY-MM-DD" of a real calendar day, as days since 1970-01-01; none for anything else.
std::optional<std::int64_t> DayOf(const std::string& text) {
    // The fixed length and the digit test below bound the year to 9999, so the sums cannot
    // overflow.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int parts[3] = {0, 0, 0};
    for (std::size_t i = 0, part = 0; i < text.size(); ++i) {
        if (i == 4 || i == 7) {
            ++part;
            continue;
        }
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        parts[part] = parts[part] * 10 + (text[i] - '0');
    }
    const std::chrono::year_month_day day{std::chrono::year(parts[0]), std::chrono::month(static_cast<unsigned>(parts[1])),
                                          std::chrono::day(static_cast<unsigned>(parts[2]))};
    // Refuses dates of the right shape that no calendar has, such as 2024-02-30, before they are
    // turned into a day number.
    if (!day.ok()) return std::nullopt;
    return std::chrono::sys_days(day).time_since_epoch().count();
}

nlohmann::ordered_json ReadJson(const std::optional<std::filesystem::path>& file) {
    if (!file) return nlohmann::ordered_json::object();
    std::ifstream in(*file);
    // Parsing without exceptions turns an unreadable or malformed file into a value that is no
    // object, so the server starts with empty data instead of failing.
    auto parsed = nlohmann::ordered_json::parse(in, nullptr, false);
    return parsed.is_object() ? parsed : nlohmann::ordered_json::object();
}

// Every object of the answer that names a book, first mention kept.
void CollectBooks(const nlohmann::ordered_json& value, std::map<std::string, std::string, std::less<>>& books) {
    // Walks the whole tree, also below an object already taken as a book. The fields are kept as
    // text so that the server's address can be put in for each answer.
    if (value.is_object()) {
        const auto code = value.find("bookCode");
        if (code != value.end() && code->is_string() && value.contains("bookName"))
            books.try_emplace(code->get<std::string>(), value.dump());
    }
    if (value.is_structured())
        for (const auto& child : value) CollectBooks(child, books);
}
}  // namespace

Reports::Reports(const Accounts& accounts, std::optional<std::filesystem::path> readingsFile,
                 std::optional<std::filesystem::path> catalogueFile)
    : accounts_(accounts) {
    const auto readings = ReadJson(readingsFile);
    if (const auto it = readings.find("readings"); it != readings.end() && it->is_object()) seed_ = *it;
    CollectBooks(ReadJson(catalogueFile), books_);
}

void Reports::Reset() {
    const std::lock_guard lock(mutex_);
    logs_.clear();
}

// The caller must hold mutex_, also while it uses the returned reference, because Reset destroys
// the logs. Map nodes do not move, so adding another user's log leaves the reference valid.
std::vector<Reports::Reading>& Reports::LogOf(std::int64_t user) {
    auto it = logs_.find(user);
    if (it != logs_.end()) return it->second;
    std::vector<Reading> log;
    const std::int64_t today = ServerDay();
    if (const auto seeded = seed_.find(std::to_string(user)); seeded != seed_.end() && seeded->is_array())
        for (const auto& reading : *seeded) {
            const std::string code = Text(reading, "bookCode");
            const std::int64_t before = Number(reading, "daysBefore");
            // Seeded readings lie before today: with today as day 20000, daysBefore 2 is stored as
            // day 19998, while 0 is skipped. The day is fixed here and does not move as the server
            // runs on.
            if (!code.empty() && before > 0) log.push_back({today - before, code, std::max<std::int64_t>(Number(reading, "minutes"), 0)});
        }
    return logs_.emplace(user, std::move(log)).first->second;
}

bool Reports::Answer(const httplib::Request& request, std::string_view path, const std::string& origin,
                     httplib::Response& response) {
    if (request.method != "GET" || path != kReport) return false;
    const auto user = accounts_.UserOfToken(request);
    if (!user || accounts_.IsGuest(*user)) {
        Reply(response, 500, "not signed in to an account");
        return true;
    }
    // One account's log is never another's, whatever user the query names.
    if (request.has_param("userId") && request.get_param_value("userId") != std::to_string(*user)) {
        Reply(response, 500, "userId is not the signed-in account");
        return true;
    }
    const auto monday = DayOf(request.get_param_value("startTimeStr"));
    const auto sunday = DayOf(request.get_param_value("endTimeStr"));
    // Both ends are inclusive, so a week's ends lie 6 days apart: 2024-01-01 is day 19723 and
    // 2024-01-07 is day 19729.
    if (!monday || !sunday || *sunday - *monday != kWeekDays - 1) {
        Reply(response, 500, "startTimeStr and endTimeStr must be the first and last day of one week, as YYYY-MM-DD");
        return true;
    }
    const std::lock_guard lock(mutex_);
    Reply(response, 200, "ok", Week(LogOf(*user), *monday, origin));
    return true;
}

// Gives seven entries whatever the log holds; a day without readings has count 0 and an empty
// list. Rows are counted, so a book read twice counts twice.
Reports::Json Reports::Week(const std::vector<Reading>& log, std::int64_t monday, const std::string& origin) const {
    Json days = Json::array();
    std::int64_t books = 0, minutes = 0;
    for (int d = 0; d < kWeekDays; ++d) {
        Json list = Json::array();
        for (const Reading& reading : log) {
            if (reading.day != monday + d) continue;
            Json row = Book(reading.bookCode, origin);
            row["readTime"] = reading.minutes;
            list.push_back(std::move(row));
            minutes += reading.minutes;
        }
        books += static_cast<std::int64_t>(list.size());
        // A braced list is evaluated left to right, so the size is read before the list is moved
        // away.
        days.push_back({{"bookCount", list.size()}, {"bookList", std::move(list)}});
    }
    return {{"books", books}, {"readTime", minutes}, {"weekData", std::move(days)}};
}

Reports::Json Reports::Book(const std::string& code, const std::string& origin) const {
    const auto it = books_.find(code);
    // A code the catalogue lacks still gets a row, with the code standing in for the name.
    if (it == books_.end()) return {{"bookCode", code}, {"bookName", code}};
    return Json::parse(Fixtures::WithOrigin(it->second, origin));
}

void Reports::AddReading(const httplib::Request& request) {
    const auto user = accounts_.UserOfToken(request);
    if (!user) return;
    const auto body = nlohmann::ordered_json::parse(request.body, nullptr, false);
    const std::string code = Text(body, "bookCode");
    if (code.empty()) return;
    const std::lock_guard lock(mutex_);
    // LogOf adds the seeded readings before this one is appended, so a first finished book does
    // not hide them.
    LogOf(*user).push_back({ServerDay(), code, std::max<std::int64_t>(Number(body, "readTime"), 0)});
}

}  // namespace folimo::devserver
