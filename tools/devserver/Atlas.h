#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "Accounts.h"

namespace folimo::devserver {

// Each user's sticker album, made from the album of a state file at the user's first call:
// the album list, the first share's reward (granted once) and the sticker a finished book
// gains. Users are told apart by their token.
class Atlas {
public:
    Atlas(const Accounts& accounts, std::optional<std::filesystem::path> stateFile);

    // Answers an album call (path after "/api/pb/"); false when the route is not one of these
    // or the token is no user's.
    // Addresses in the album name the server as origin.
    bool Answer(const httplib::Request& request, std::string_view path, const std::string& origin,
                httplib::Response& response);
    // The read-over answer's sticker part for that user: the first sticker not gained yet, in
    // album order, now gained; null when the token is no user's.
    std::optional<nlohmann::ordered_json> GainNext(const httplib::Request& request, const std::string& origin);
    void Reset();

private:
    using Json = nlohmann::ordered_json;

    Json& AlbumOf(std::int64_t user);

    const Accounts& accounts_;
    Json template_ = Json::object();
    std::mutex mutex_;
    std::map<std::int64_t, Json> albums_;
};

}  // namespace folimo::devserver
