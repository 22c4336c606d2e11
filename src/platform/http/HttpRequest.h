#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http/HttpHeaders.h"

namespace folimo {

enum class HttpMethod { Get, Post };

std::string_view HttpMethodName(HttpMethod method);

// What becomes of the body of a successful answer.
enum class HttpBodyKind {
    Bytes,  // kept in memory (data(), text())
    Image,  // kept, and decoded from PNG or JPEG into texture()
    Audio,  // kept, and decoded into audioClip()
    File,   // written to filePath as it arrives
};

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;              // sent in this order
    std::vector<std::uint8_t> body;   // sent with a POST
    // Frame time from sending to the end of the transfer; none: only the connect and stall limits apply.
    std::optional<double> timeoutSeconds;
    HttpBodyKind bodyKind = HttpBodyKind::Bytes;
    std::filesystem::path filePath;   // for HttpBodyKind::File
    std::string assetName;            // the name of the decoded texture or clip

    static HttpRequest Get(std::string url);
    static HttpRequest Post(std::string url, std::string_view body);

    // Why this request must not be sent (a URL that is not http(s), a header that would
    // break the request's framing), or nothing.
    std::optional<std::string> Problem() const;
};

}  // namespace folimo
