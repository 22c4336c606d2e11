/*
 * Builds the server addresses from host settings read at each call and tests which host a URL
 * belongs to. Host strips trailing slashes, which both the appended paths and the boundary test in
 * IsOnHost count on.
 */
#include "net/api/URLConstants.h"

#include <cctype>

#include "platform/runtime/Runtime.h"

namespace folimo {

namespace {
// A host as configured, without the trailing "/" that paths would double.
std::string Host(std::string_view key) {
    std::string host = Runtime::Require().settings().GetString(key);
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host;
}

struct Environment {
    std::string name{URLConstants::EnvironmentRelease};
};
}  // namespace

std::string URLConstants::URL_HOST() { return Host("url_host"); }
std::string URLConstants::SERVER_URL() { return Host("server_url"); }
// Host "abc" matches "abc", "abc/x" and "abc?x", but not "abcd" or "abc:80". An empty host matches
// nothing, where the prefix test alone would accept any URL.
bool URLConstants::IsOnHost(std::string_view url, std::string_view host) {
    if (host.empty() || !url.starts_with(host)) return false;
    return url.size() == host.size() || url[host.size()] == '/' || url[host.size()] == '?';
}
bool URLConstants::IsLoopbackHttp(std::string_view url) {
    if (!url.starts_with("http://")) return false;
    url.remove_prefix(7);
    const std::string_view authority = url.substr(0, url.find_first_of("/?#"));
    // A user part would hide the real host behind "127.0.0.1@".
    if (authority.find('@') != std::string_view::npos) return false;
    // The last colon of "[::1]" is inside the brackets, so a "]" after it means no port; in
    // "[::1]:8080" none follows, and the port is cut off.
    const auto portColon = authority.rfind(':');
    const bool hasPort = portColon != std::string_view::npos && authority.find(']', portColon) == std::string_view::npos;
    std::string host(hasPort ? authority.substr(0, portColon) : authority);
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return host == "127.0.0.1" || host == "[::1]" || host == "localhost";
}
// Returns the stored string itself, so an assignment through it changes what later callers read.
std::string& URLConstants::CurrEnvironment() { return RuntimeStatic<Environment>::Get().name; }
std::string URLConstants::AgreementUrl() { return Host("static_host") + "/service/index.html"; }
std::string URLConstants::PrivacyUrl() { return Host("static_host") + "/static/qevbookprivacy/index.html"; }
std::string URLConstants::FeedbackUrl() { return Host("static_host") + "/static/feedback.html"; }

}  // namespace folimo
