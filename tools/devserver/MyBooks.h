#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "Accounts.h"

namespace folimo::devserver {

// The four My books lists of each user (found by the request's token), seeded on first use
// with generated books: 45 favourites, 3 being read, none read, 21 downloads. Likes,
// unlikes, downloads, their removal, the download synchronisation and reading starts
// change them; a reset forgets them.
class MyBooks {
public:
    explicit MyBooks(const Accounts& accounts) : accounts_(accounts) {}

    // Answers a My books call (path after "/api/pb/"); false when the route is not one of these.
    // origin is the server's own address, for the covers.
    bool Answer(const httplib::Request& request, std::string_view path, const std::string& origin,
                httplib::Response& response);
    void Reset();

private:
    using Json = nlohmann::ordered_json;
    using Codes = std::vector<std::string>;  // newest first
    struct Lists {
        Codes like, reading, readEnd, download;
    };

    Lists& For(std::int64_t user);
    Codes* ListOf(std::string_view path, Lists& lists);
    static Json Page(const Codes& codes, std::int64_t pageNo, std::int64_t pageSize, const std::string& origin);
    static Json Book(const std::string& code, const std::string& origin);
    static void AddFront(Codes& codes, const std::string& code);
    static void Remove(Codes& codes, const std::string& code);

    const Accounts& accounts_;
    std::mutex mutex_;
    std::map<std::int64_t, Lists> lists_;
    // Each reading start gets a trace id of its own.
    std::int64_t nextTraceId_ = 7001;
};

}  // namespace folimo::devserver
