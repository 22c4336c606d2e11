/*
 * Holds the libcurl plumbing the clients share: building header lists, applying the common
 * options, and reading head lines and error texts back. SetCommonCurlOptions and CurlErrorText
 * rely on the same error buffer: the first empties it, and the second uses the code's own text if
 * it is still empty. Parsed header lines are views into the caller's buffer, so they must be used
 * or copied before the callback returns.
 */
#include "platform/http/CurlSupport.h"

#include <charconv>

namespace folimo {

namespace {
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
    return s;
}
}  // namespace

// curl_slist_append copies the line. On failure it returns null without touching the list, so
// list_ is kept and the earlier headers are not leaked.
void CurlHeaderList::Append(const std::string& line) {
    if (curl_slist* next = curl_slist_append(list_, line.c_str())) list_ = next;
}

void CurlHeaderList::AddAll(const HttpHeaders& headers) {
    for (const auto& h : headers) Append(h.value.empty() ? h.name + ";" : h.name + ": " + h.value);
}

void CurlHeaderList::Suppress(std::string_view name) { Append(std::string(name) + ":"); }

// curl copies the URL but keeps the pointers to headers and errorBuffer, so both must outlive the
// transfer.
void SetCommonCurlOptions(CURL* easy, const std::string& url, const CurlHeaderList& headers,
                          double connectTimeoutSeconds, char* errorBuffer) {
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeoutSeconds * 1000));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    // curl writes here only on an error; without this an uninitialised buffer would look like a
    // message.
    errorBuffer[0] = '\0';
}

CurlHeaderLine ParseCurlHeaderLine(std::string_view line) {
    CurlHeaderLine out;
    line = Trim(line);
    if (line.empty()) return out;
    if (line.starts_with("HTTP/")) {
        out.kind = CurlHeaderLine::Kind::Status;
        const auto space = line.find(' ');
        if (space != std::string_view::npos) {
            // In "HTTP/1.1 404 Not Found" the space is at 8 and the three characters from 9 give
            // 404; "HTTP/2 200" works alike. Text that is no number leaves status at 0.
            auto code = line.substr(space + 1, 3);
            std::from_chars(code.data(), code.data() + code.size(), out.status);
        }
        return out;
    }
    // The first colon splits, so "X-Time: 12:30" gives the value "12:30".
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return out;
    out.kind = CurlHeaderLine::Kind::Field;
    out.name = Trim(line.substr(0, colon));
    out.value = Trim(line.substr(colon + 1));
    return out;
}

std::string CurlErrorText(CURLcode code, const char* errorBuffer) {
    if (errorBuffer && errorBuffer[0]) return errorBuffer;
    return curl_easy_strerror(code);
}

}  // namespace folimo
