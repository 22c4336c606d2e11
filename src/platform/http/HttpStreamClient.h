#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/http/HttpHeaders.h"
#include "platform/http/HttpLimits.h"
#include "platform/http/HttpOperation.h"
#include "platform/runtime/Runtime.h"

namespace folimo {

// A GET for a worker thread that blocks until the transfer ends (file downloads).
struct HttpStreamRequest {
    std::string url;
    HttpHeaders headers;  // Range, If-Range, ...
    std::optional<double> connectTimeoutSeconds;  // none: the client's connect time-out
    std::optional<double> readTimeoutSeconds;     // nothing received for this long; none: the stall limit
    // Set by any thread to end the transfer; the transfer itself checks it at least every 100 ms.
    const std::atomic<bool>* abort = nullptr;
};

// The head of the final answer.
struct HttpStreamHead {
    long status = 0;
    std::int64_t contentLength = -1;  // as declared; -1 when none was
    HttpHeaders headers;              // Content-Range, ETag, Last-Modified, ...
};

struct HttpStreamCallbacks {
    // The head of an answer below 400, before its body. False: no body is wanted; the transfer ends as a success.
    std::function<bool(const HttpStreamHead&)> onHead;
    // A chunk of that body, in order. False: it could not be stored; the transfer fails as a data error.
    std::function<bool(std::span<const std::uint8_t>)> onChunk;
};

struct HttpStreamResult {
    HttpResult result = HttpResult::ConnectionError;  // ProtocolError for a status of 400 or above
    HttpStreamHead head;        // also for an error status (a 416 carries "Content-Range: bytes */N")
    std::int64_t bodyBytes = 0;  // handed to onChunk
    bool aborted = false;
    std::string error;
};

// The worker-thread HTTP client. Obtain it on the main thread; Perform may then run
// on any thread, several at once.
class HttpStreamClient : public RuntimeService {
public:
    static std::unique_ptr<HttpStreamClient> CreateDefault(Runtime& runtime);

    virtual HttpStreamResult Perform(const HttpStreamRequest& request, const HttpStreamCallbacks& callbacks) const = 0;
};

}  // namespace folimo
