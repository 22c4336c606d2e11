#include "net/api/URLConstants.h"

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
bool URLConstants::IsOnHost(std::string_view url, std::string_view host) {
    if (host.empty() || !url.starts_with(host)) return false;
    return url.size() == host.size() || url[host.size()] == '/' || url[host.size()] == '?';
}
std::string& URLConstants::CurrEnvironment() { return RuntimeStatic<Environment>::Get().name; }
std::string URLConstants::AgreementUrl() { return Host("static_host") + "/service/index.html"; }
std::string URLConstants::PrivacyUrl() { return Host("static_host") + "/static/qevbookprivacy/index.html"; }
std::string URLConstants::FeedbackUrl() { return Host("static_host") + "/static/feedback.html"; }

}  // namespace folimo
