#pragma once

#include <memory>

#include "platform/http/HttpOperation.h"
#include "platform/http/HttpRequest.h"
#include "platform/runtime/Runtime.h"

namespace folimo {

// The platform's HTTP client on the main thread. Transfers advance without blocking
// at the start of every frame; callers poll their operation's isDone once per frame:
//
//     auto op = Runtime::Require().Service<HttpClient>().Send(HttpRequest::Get(url));
//     co_await WaitUntil([op] { return op->isDone(); });
//
// Besides a request's own time-out (frame time), every transfer has the connect time-out
// and the stall limit of HttpLimits. TLS peers are always verified.
class HttpClient : public RuntimeService {
public:
    static std::unique_ptr<HttpClient> CreateDefault(Runtime& runtime);

    // Main thread only. A request that must not be sent comes back done, as a connection error.
    virtual std::shared_ptr<HttpOperation> Send(HttpRequest request) = 0;
};

}  // namespace folimo
