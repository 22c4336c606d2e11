#pragma once

#include <curl/curl.h>

#include <string>
#include <string_view>

#include "platform/http/HttpHeaders.h"

namespace folimo {

// Keeps libcurl initialised while a client lives (libcurl counts the calls).
class CurlGlobal {
public:
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
    CurlGlobal(const CurlGlobal&) = delete;
    CurlGlobal& operator=(const CurlGlobal&) = delete;
};

// A header list for CURLOPT_HTTPHEADER, freed with it.
class CurlHeaderList {
public:
    CurlHeaderList() = default;
    ~CurlHeaderList() { curl_slist_free_all(list_); }
    CurlHeaderList(const CurlHeaderList&) = delete;
    CurlHeaderList& operator=(const CurlHeaderList&) = delete;

    // Our headers in order. An empty value is sent as an empty header (curl would drop "Name:").
    void AddAll(const HttpHeaders& headers);
    // Stops curl from sending a header of its own ("Expect", a default "Content-Type").
    void Suppress(std::string_view name);
    curl_slist* get() const { return list_; }

private:
    void Append(const std::string& line);
    curl_slist* list_ = nullptr;
};

// The options every transfer of ours has: http(s) only, redirects followed within
// http(s), TLS peers verified, no signals (transfers run on several threads).
void SetCommonCurlOptions(CURL* easy, const std::string& url, const CurlHeaderList& headers,
                          double connectTimeoutSeconds, char* errorBuffer);

// One line of an answer's head, as curl's header callback hands it over.
struct CurlHeaderLine {
    enum class Kind { Status, Field, End } kind = Kind::End;
    long status = 0;
    std::string_view name, value;
};
CurlHeaderLine ParseCurlHeaderLine(std::string_view line);

// curl's own detail when it wrote one, else the text of the code.
std::string CurlErrorText(CURLcode code, const char* errorBuffer);

}  // namespace folimo
