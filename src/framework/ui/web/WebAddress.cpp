#include "framework/ui/web/WebAddress.h"

#include <algorithm>
#include <cctype>

namespace folimo {

namespace {
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

// "name:" before anything else, where name could be a scheme and what follows is no port.
bool HasOtherScheme(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    for (std::size_t i = 0; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    // A digit after the colon means a port, so "localhost:8080" is a host, while "javascript:x"
    // and a bare "file:" count as schemes. In "example.org/a:b" the slash before the colon has
    // already ruled a scheme out.
    return colon + 1 >= url.size() || !std::isdigit(static_cast<unsigned char>(url[colon + 1]));
}
}  // namespace

std::optional<std::string> LoadableWebAddress(std::string_view url) {
    while (!url.empty() && std::isspace(static_cast<unsigned char>(url.front()))) url.remove_prefix(1);
    while (!url.empty() && std::isspace(static_cast<unsigned char>(url.back()))) url.remove_suffix(1);
    if (url.empty()) return std::nullopt;
    if (StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://")) return std::string(url);
    // The leading slash covers local paths such as "/a/b" and also "//host", neither of which
    // begins with a host name.
    if (HasOtherScheme(url) || url.starts_with("/")) return std::nullopt;
    return "https://" + std::string(url);
}

}  // namespace folimo
