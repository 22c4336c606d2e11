#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "Accounts.h"

namespace folimo::devserver {

// The daily check-in of each user (found by the request's token; no known token is one guest): the calendar of the
// current month with its rewards from state/checkin.json, today's status (1 to claim, 2
// claimed, 3 reading reward to claim, 4 done), the claims and three months of history.
// The day is the server's local date unless a test sets it; a reset forgets everything.
class Checkin {
public:
    Checkin(Accounts& accounts, std::optional<std::filesystem::path> stateFile);

    // Answers a check-in call (path after "/api/pb/"); false when the route is not one of these.
    bool Answer(const httplib::Request& request, std::string_view path, httplib::Response& response);
    // A finished book: a claimed daily reward makes the reading reward claimable.
    void ReadingDone(std::optional<std::int64_t> user);
    // POST /test/today {"date":"YYYY-MM-DD"}; false when the body names no valid date.
    bool SetToday(const std::string& body);
    void Reset();

private:
    using Json = nlohmann::json;
    using Date = std::chrono::year_month_day;
    struct UserState {
        std::map<Date, int> status;  // days without an entry are at 1
        std::set<Date> claimed;
    };

    Date Today() const;  // under mutex_
    Json Reward(bool guest, Date date) const;
    Json Day(bool guest, Date date, Date today, const UserState& state) const;
    Json Calendar(bool guest, Date today, UserState& state) const;
    Json History(bool guest, const Json& body, Date today, UserState& state) const;
    void Claim(std::int64_t user, bool guest, httplib::Response& response);
    Json Tip(const Json& body) const;

    Accounts& accounts_;
    Json rules_;
    mutable std::mutex mutex_;
    std::map<std::int64_t, UserState> users_;
    std::optional<Date> today_;
};

}  // namespace folimo::devserver
