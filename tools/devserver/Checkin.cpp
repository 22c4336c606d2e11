/*
 * Answers five POST routes of the daily check-in from a JSON file of rules and from state kept in
 * memory for each user. Answer finds the user and whether it is a guest, then hands over to Claim,
 * Tip, Calendar or History; the calendar rows are built by Day, which looks up its reward through
 * Reward. The status of a day goes from 1 to 2 by a claim, to 3 by ReadingDone and to 4 by a
 * second claim. One mutex guards the users and the date set by a test, and Claim takes it itself,
 * so Answer must not hold it when calling Claim.
 */
#include "Checkin.h"

#include <cstdio>
#include <ctime>
#include <fstream>

#include "Envelope.h"

namespace folimo::devserver {

namespace {
using std::chrono::day;
using std::chrono::month;
using std::chrono::year;
using std::chrono::year_month_day;

constexpr std::string_view kStatus = "checkin/user/status";
constexpr std::string_view kList = "checkin/user/list";
constexpr std::string_view kClaim = "checkin/user/checkin";
constexpr std::string_view kTips = "checkin/user/tips/get";
constexpr std::string_view kHistory = "checkin/user/history/list";
constexpr int kHistoryMonths = 3;  // this month and the two before it
constexpr int kDays = 1, kPoints = 3;
// Key of the one state that requests without a known token share.
constexpr std::int64_t kNoUser = 0;

void Reply(httplib::Response& response, int code, const std::string& message, nlohmann::json data = nullptr) {
    response.set_content(Envelope(code, message, std::move(data)), kJsonType);
}

// The calendar library finds the last day, leap years included: 29 for February 2024.
unsigned DaysIn(year y, month m) { return static_cast<unsigned>((y / m / std::chrono::last).day()); }

// The decimal digits read as the date: 2024-03-05 gives 20240000 + 300 + 5 = 20240305.
std::int64_t DateNumber(year_month_day d) {
    return std::int64_t{static_cast<int>(d.year())} * 10000 + static_cast<unsigned>(d.month()) * 100 +
           static_cast<unsigned>(d.day());
}

std::string MonthText(year y, month m) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u", static_cast<int>(y), static_cast<unsigned>(m));
    return text;
}

// Months from (y, m) back to (today's year, month): 0 this month, 1 the month before, ...
int MonthsBack(year_month_day today, int y, int m) {
    // With today in January 2025, November 2024 gives 12 + 1 - 11 = 2. A month still to come gives
    // a negative number, which History refuses.
    return (static_cast<int>(today.year()) - y) * 12 + static_cast<int>(static_cast<unsigned>(today.month())) - m;
}
}  // namespace

Checkin::Checkin(Accounts& accounts, std::optional<std::filesystem::path> stateFile) : accounts_(accounts) {
    if (!stateFile) return;
    std::ifstream in(*stateFile);
    // With exceptions switched off, a malformed file or one that did not open yields a discarded
    // value. That is no object, so the check below catches both cases.
    rules_ = Json::parse(in, nullptr, false);
    if (!rules_.is_object()) {
        std::fprintf(stderr, "check-in rules unreadable: %s\n", stateFile->c_str());
        rules_ = Json::object();
    }
}

Checkin::Date Checkin::Today() const {
    if (today_) return *today_;
    const std::time_t now = std::time(nullptr);
    // The tm structure counts years from 1900 and months from 0, hence the two corrections below.
    std::tm local{};
    localtime_r(&now, &local);
    return year(local.tm_year + 1900) / month(static_cast<unsigned>(local.tm_mon + 1)) /
           day(static_cast<unsigned>(local.tm_mday));
}

bool Checkin::SetToday(const std::string& body) {
    const auto parsed = Json::parse(body, nullptr, false);
    const auto text = parsed.is_object() ? parsed.value("date", std::string()) : std::string();
    int y = 0;
    unsigned m = 0, d = 0;
    char rest = 0;
    // The %c must find nothing: exactly three matches mean that the text ends after the day, while
    // 2024-03-05x gives four and is refused.
    if (std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &rest) != 3) return false;
    const Date date = year(y) / month(m) / day(d);
    // The scan accepts numbers that form no date, such as 2023-02-29; ok() refuses them. An
    // earlier date stays set then, as today_ is written only after the checks.
    if (!date.ok()) return false;
    const std::lock_guard lock(mutex_);
    today_ = date;
    return true;
}

// The rules stay loaded; only the users' state and the set date go, after which Today follows the
// clock again.
void Checkin::Reset() {
    const std::lock_guard lock(mutex_);
    users_.clear();
    today_.reset();
}

void Checkin::ReadingDone(std::optional<std::int64_t> user) {
    const std::lock_guard lock(mutex_);
    // try_emplace keeps a status that is already there and starts a new day at 1.
    auto& status = users_[user.value_or(kNoUser)].status.try_emplace(Today(), 1).first->second;
    // Only 2 moves on: a book finished before the daily claim does not count, and one finished at
    // 4 opens no second reading reward.
    if (status == 2) status = 3;
}

// Looks up in two steps: the day of the month gives a reward id from the plan's days, or else the
// plan's default, and the first reward with that id is returned. The month plays no part.
Checkin::Json Checkin::Reward(bool guest, Date date) const {
    // value returns a copy; binding it to a const reference keeps it alive until the method ends.
    const Json& plan = rules_.value(guest ? "guest" : "account", Json::object());
    const auto key = std::to_string(static_cast<unsigned>(date.day()));
    const Json& days = plan.value("days", Json::object());
    const auto id = days.contains(key) ? days[key].get<std::int64_t>() : plan.value("default", std::int64_t{0});
    for (const auto& reward : rules_.value("rewards", Json::array()))
        if (reward.value("rewardsId", std::int64_t{0}) == id) return reward;
    // Day reads an empty object as type, count and id 0.
    return Json::object();
}

Checkin::Json Checkin::Day(bool guest, Date date, Date today, const UserState& state) const {
    const Json reward = Reward(guest, date);
    bool doubled = false;
    // The rules list days of the month here, not dates, so a listed 15 doubles the 15th of each
    // month.
    for (const auto& d : rules_.value("doubled", Json::array()))
        doubled = doubled || d.get<unsigned>() == static_cast<unsigned>(date.day());
    return {{"checkinId", DateNumber(date)},
            {"rewardsType", reward.value("rewardsType", 0)},
            {"rewardsCount", reward.value("rewardsCount", 0)},
            {"rewardsDouble", doubled ? 1 : 0},
            {"rewardsId", reward.value("rewardsId", std::int64_t{0})},
            {"receiveFlag", state.claimed.contains(date)},
            {"isToday", date == today},
            {"checkinDay", static_cast<unsigned>(date.day())}};
}

// The state is not const because asking for today's status creates the entry when there is none.
// The caller holds the mutex.
Checkin::Json Checkin::Calendar(bool guest, Date today, UserState& state) const {
    const int status = state.status.try_emplace(today, 1).first->second;
    Json list = Json::array();
    for (unsigned d = 1; d <= DaysIn(today.year(), today.month()); ++d)
        list.push_back(Day(guest, today.year() / today.month() / day(d), today, state));
    // The list starts with day 1 at index 0, so the 5th is at index 4.
    const Json& todays = list.at(static_cast<unsigned>(today.day()) - 1);
    // While the reading reward waits, the fields at the top describe that reward, never doubled,
    // and the row of today in the list still shows the daily one.
    const bool reading = status == 3;
    return {{"checkinStatus", status},
            {"receiveRewardsType", reading ? 2 : todays["rewardsType"].get<int>()},
            {"receiveRewardsCount", reading ? rules_.value("readingHearts", 2) : todays["rewardsCount"].get<int>()},
            {"rewardsDouble", reading ? 0 : todays["rewardsDouble"].get<int>()},
            {"dailyRewardsList", list},
            {"todayCheckinId", DateNumber(today)},
            {"month", MonthText(today.year(), today.month())},
            {"monthInt", static_cast<unsigned>(today.month())}};
}

// A month that is invalid or outside the history is no error: the list stays empty and the count
// 0. Missing fields are read as 0, which is no valid month.
Checkin::Json Checkin::History(bool guest, const Json& body, Date today, UserState& state) const {
    const int y = body.value("year", 0), m = body.value("month", 0);
    const Date first = year(y) / month(static_cast<unsigned>(m)) / day(1);
    Json list = Json::array();
    int claimed = 0;
    // With today in January 2025, November 2024 is 2 months back and is listed; October is 3 back
    // and gives an empty list.
    const int back = MonthsBack(today, y, m);
    if (first.ok() && back >= 0 && back < kHistoryMonths)
        for (unsigned d = 1; d <= DaysIn(first.year(), first.month()); ++d) {
            const Date date = first.year() / first.month() / day(d);
            list.push_back(Day(guest, date, today, state));
            claimed += state.claimed.contains(date) ? 1 : 0;
        }
    return {{"todayCheckinId", DateNumber(today)}, {"month", first.ok() ? MonthText(first.year(), first.month()) : ""},
            {"year", y}, {"monthInt", m}, {"day", static_cast<unsigned>(today.day())}, {"dailyRewardsList", list},
            {"beforeCheckinCount", claimed}};
}

void Checkin::Claim(std::int64_t user, bool guest, httplib::Response& response) {
    std::int64_t points = 0;
    {
        const std::lock_guard lock(mutex_);
        const Date today = Today();
        UserState& state = users_[user];
        int& status = state.status.try_emplace(today, 1).first->second;
        // The second claim of the day closes the reading reward. It adds no points here and leaves
        // the claimed dates as they are.
        if (status == 3) {
            status = 4;
            Reply(response, 200, "ok", {{"needLoginFlag", false}, {"rewardsLimitFlag", false}});
            return;
        }
        // What is left besides 1 is 2 or 4. The 500 goes into the envelope; the HTTP status is not
        // touched.
        if (status != 1) {
            Reply(response, 500, "nothing to claim now");
            return;
        }
        const Json day = Day(guest, today, today, state);
        const int type = day["rewardsType"].get<int>();
        // A guest is told to log in for these two types before anything is recorded, so the status
        // stays at 1.
        if (guest && (type == kDays || type == kPoints)) {
            Reply(response, 200, "ok", {{"needLoginFlag", true}, {"rewardsLimitFlag", false}});
            return;
        }
        // The set feeds receiveFlag and the history's count, while the status lets ReadingDone
        // open the next reward; both must change together under the lock.
        state.claimed.insert(today);
        status = 2;
        // A count of 5 on a doubled day gives 10 points. Other types add none.
        if (type == kPoints) points = std::int64_t{day["rewardsCount"].get<int>()} * (day["rewardsDouble"].get<int>() ? 2 : 1);
    }
    // Runs after the block has released the mutex, so the two classes' locks are not nested here.
    // Points are above 0 only for a known user who is no guest, as guests returned earlier for
    // this type.
    if (points > 0) accounts_.AddPoints(user, points);
    Reply(response, 200, "ok", {{"needLoginFlag", false}, {"rewardsLimitFlag", false}});
}

// Null tells Answer that no reward has this id. It reads only the rules, which do not change after
// construction, so it needs no lock.
Checkin::Json Checkin::Tip(const Json& body) const {
    const auto id = body.value("rewardsId", std::int64_t{0});
    for (const auto& reward : rules_.value("rewards", Json::array()))
        if (reward.value("rewardsId", std::int64_t{0}) == id)
            return {{"rewardName", reward.value("rewardName", "")}, {"rewardRemark", reward.value("rewardRemark", "")}};
    return nullptr;
}

bool Checkin::Answer(const httplib::Request& request, std::string_view path, httplib::Response& response) {
    // False leaves the response untouched, so the caller can offer the request elsewhere.
    if (request.method != "POST" || (path != kStatus && path != kList && path != kClaim && path != kTips && path != kHistory))
        return false;
    // A request without a known token is one nameless guest (the run command's guest has none).
    const auto known = accounts_.UserOfToken(request);
    const std::int64_t user = known.value_or(kNoUser);
    const bool guest = !known || accounts_.IsGuest(user);
    const Json body = Json::parse(request.body, nullptr, false);
    // A body that is no JSON object counts as an empty one, so its fields take their defaults
    // instead of raising an error.
    const Json fields = body.is_object() ? body : Json::object();
    // This must stay above the lock below: Claim locks the same mutex, which is not recursive, and
    // would block on itself.
    if (path == kClaim) {
        Claim(user, guest, response);
        return true;
    }
    if (path == kTips) {
        Json tip = Tip(fields);
        if (tip.is_null())
            Reply(response, 500, "no such reward");
        else
            Reply(response, 200, "ok", std::move(tip));
        return true;
    }
    // Held until the reply is built, because the calls below read and may add to the user's state.
    const std::lock_guard lock(mutex_);
    const Date today = Today();
    UserState& state = users_[user];
    if (path == kStatus)
        Reply(response, 200, "ok", {{"checkinStatus", state.status.try_emplace(today, 1).first->second}});
    else if (path == kList)
        Reply(response, 200, "ok", Calendar(guest, today, state));
    else
        Reply(response, 200, "ok", History(guest, fields, today, state));
    return true;
}

}  // namespace folimo::devserver
