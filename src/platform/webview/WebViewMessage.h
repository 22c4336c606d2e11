#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace folimo {

// A navigation to a URL scheme the view registered, handed to the app instead of loading.
struct WebViewMessage {
    std::string rawMessage;  // the whole address
    std::string scheme;
    std::string path;  // between "scheme://" and the query, without slashes at either end
    std::map<std::string, std::string> args;  // the query's pairs, percent-decoded

    // Null when the text is no "scheme://..." address.
    static std::optional<WebViewMessage> Parse(std::string_view url);
};

}  // namespace folimo
