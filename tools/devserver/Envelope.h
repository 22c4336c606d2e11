#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace folimo::devserver {

// The answer form of every API call: {code, message, data}.
inline std::string Envelope(int code, const std::string& message, nlohmann::json data = nullptr) {
    nlohmann::ordered_json out;
    out["code"] = code;
    out["message"] = message;
    out["data"] = std::move(data);
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

inline constexpr const char* kJsonType = "application/json; charset=utf-8";

}  // namespace folimo::devserver
