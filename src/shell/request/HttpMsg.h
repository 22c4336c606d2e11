#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/log/PicBookDebug.h"
#include "platform/json/Entity.h"
#include "platform/tasks/Task.h"

namespace folimo {

// A plain GET of the server's envelope, beside the request layer: one attempt, no tip,
// no session handling. Every failure is null and a log line.
class HttpMsg {
public:
    using HeaderDic = std::vector<std::pair<std::string, std::string>>;

    static constexpr double TIME_OUT = 30;

    // The envelope's data as a T. Authorization is sent as given, also when empty (a
    // non-empty one only to the REST host), then the headers of headerDic.
    template <class T>
    static Task<std::optional<T>> Get(std::string url, std::string Authorization, std::optional<HeaderDic> headerDic) {
        auto data = co_await GetData(url, std::move(Authorization), std::move(headerDic));
        if (!data) co_return std::nullopt;
        T out{};
        std::string why;
        if (!json::ReadValue(*data, out, why)) {
            PicBookDebug::LogError("GET ", PathOf(url), ": data does not read: ", why);
            co_return std::nullopt;
        }
        co_return out;
    }

    // The envelope's data of a GET, or null.
    static Task<std::optional<json::Json>> GetData(std::string url, std::string Authorization,
                                                   std::optional<HeaderDic> headerDic);

private:
    // The address without its query, for the log.
    static std::string PathOf(const std::string& url) { return url.substr(0, url.find('?')); }
};

}  // namespace folimo
