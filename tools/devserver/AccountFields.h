/*
 * Small helpers shared by the account routes: they wrap an answer in the JSON envelope and read
 * the token and fields leniently, with an empty text or 0 in place of a missing or wrongly typed
 * value.
 */
#pragma once

#include <cstdint>
#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "Envelope.h"

namespace folimo::devserver {

// Reading and answering the account routes' JSON.
inline void Reply(httplib::Response& response, int code, const std::string& message, nlohmann::json data = nullptr) {
    // The HTTP status stays 200 even for refusals; the outcome travels as code inside the
    // envelope, such as 10003 for a wrong password.
    response.status = 200;
    response.set_content(Envelope(code, message, std::move(data)), kJsonType);
}

inline std::string BearerToken(const httplib::Request& request) {
    const std::string value = request.get_header_value("Authorization");
    constexpr std::string_view prefix = "Bearer ";
    return value.starts_with(prefix) ? value.substr(prefix.size()) : "";
}

inline std::string Text(const nlohmann::ordered_json& account, const char* key) {
    const auto it = account.find(key);
    return it != account.end() && it->is_string() ? it->get<std::string>() : "";
}

inline std::int64_t Number(const nlohmann::ordered_json& account, const char* key) {
    const auto it = account.find(key);
    return it != account.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

}  // namespace folimo::devserver
