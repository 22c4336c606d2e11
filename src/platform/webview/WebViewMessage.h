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
    // A text a page posted to a script bridge: such an address, with or without "scheme://"
    // (or "scheme:") in front. Its path is the address's host part alone, so a name is matched
    // whole, never found inside the text.
    static std::optional<WebViewMessage> FromBridgeText(std::string_view text, std::string_view scheme);
};

}  // namespace folimo
