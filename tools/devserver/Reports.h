#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "Accounts.h"

namespace folimo::devserver {

// Each account's reading log and the weekly report made of it (GET operate/v2/report). A log
// starts from the readings of a state file, dated back from the server's day (UTC) when the
// account is first asked about; every finished book adds a reading on that day.
class Reports {
public:
    // readingsFile: {"readings": {"<account id>": [{"daysBefore", "bookCode", "minutes"}]}};
    // catalogueFile: an answer naming the sample library's books, whose fields the report's
    // rows carry.
    Reports(const Accounts& accounts, std::optional<std::filesystem::path> readingsFile,
            std::optional<std::filesystem::path> catalogueFile);

    // Answers the report call (path after "/api/pb/"); false when the route is another one.
    // origin is the server's own address, for the covers.
    bool Answer(const httplib::Request& request, std::string_view path, const std::string& origin,
                httplib::Response& response);
    // A finished book of the request's user, from the read-over report's body ("bookCode",
    // "readTime" in minutes); nothing for a token of no user or a body without a code.
    void AddReading(const httplib::Request& request);
    void Reset();

private:
    using Json = nlohmann::ordered_json;
    struct Reading {
        std::int64_t day;  // days since 1970-01-01
        std::string bookCode;
        std::int64_t minutes;
    };

    std::vector<Reading>& LogOf(std::int64_t user);
    Json Week(const std::vector<Reading>& log, std::int64_t monday, const std::string& origin) const;
    Json Book(const std::string& code, const std::string& origin) const;

    const Accounts& accounts_;
    Json seed_ = Json::object();
    std::map<std::string, std::string, std::less<>> books_;  // code -> fields, addresses as "{{origin}}"
    std::mutex mutex_;
    std::map<std::int64_t, std::vector<Reading>> logs_;
};

}  // namespace folimo::devserver
