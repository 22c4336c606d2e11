/*
 * Builds requests and checks them before a client sends them. Problem tests the URL, then each
 * header, then the file path, and returns at the first fault, so a request with several faults
 * reports just one.
 */
#include "platform/http/HttpRequest.h"

#include <algorithm>
#include <cctype>

namespace folimo {

namespace {
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && HttpHeaders::NamesEqual(text.substr(0, prefix.size()), prefix);
}

bool IsTokenChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Without the cast, a UTF-8 byte such as 0xc3 would be negative where char is signed and would
// count as a control character.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }
}  // namespace

std::string_view HttpMethodName(HttpMethod method) { return method == HttpMethod::Post ? "POST" : "GET"; }

HttpRequest HttpRequest::Get(std::string url) {
    HttpRequest r;
    r.url = std::move(url);
    return r;
}

HttpRequest HttpRequest::Post(std::string url, std::string_view body) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    r.body.assign(body.begin(), body.end());
    return r;
}

std::optional<std::string> HttpRequest::Problem() const {
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) return "not an http or https URL";
    // A space or a line break would end the URL early in the request line.
    if (std::ranges::any_of(url, [](char c) { return IsControl(c) || c == ' '; })) return "URL with spaces or control characters";
    for (const auto& h : headers) {
        // all_of is true for an empty name, so emptiness needs its own test.
        if (h.name.empty() || !std::ranges::all_of(h.name, IsTokenChar)) return "invalid header name";
        // A tab is allowed inside a value; a line break would start a header of the caller's text.
        if (std::ranges::any_of(h.value, [](char c) { return IsControl(c) && c != '\t'; }))
            return "invalid value of header " + h.name;
    }
    if (bodyKind == HttpBodyKind::File && filePath.empty()) return "no file for the body";
    return std::nullopt;
}

}  // namespace folimo
