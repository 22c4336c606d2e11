#pragma once

#include "platform/http/CurlSupport.h"
#include "platform/http/HttpStreamClient.h"

namespace folimo {

// Each Perform runs its own libcurl multi handle on the calling thread, waiting on its
// sockets in slices of at most 100 ms so the abort flag and the read time-out are
// checked there, by the thread that owns the transfer.
class CurlStreamClient final : public HttpStreamClient {
public:
    explicit CurlStreamClient(HttpLimits limits) : limits_(limits) {}

    HttpStreamResult Perform(const HttpStreamRequest& request, const HttpStreamCallbacks& callbacks) const override;

private:
    CurlGlobal global_;
    HttpLimits limits_;
};

}  // namespace folimo
