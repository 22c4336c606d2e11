#pragma once

#include <memory>

#include "platform/http/HttpOperation.h"
#include "platform/http/HttpRequest.h"
#include "platform/runtime/Runtime.h"
#include "platform/tasks/Awaiters.h"

namespace folimo {

// The platform's HTTP client on the main thread. Transfers advance without blocking
// at the start of every frame; callers poll their operation's isDone once per frame:
//
//     auto op = Runtime::Require().Service<HttpClient>().Send(HttpRequest::Get(url));
//     co_await UntilDone(op);
//
// Besides a request's own time-out (frame time), every transfer has the connect time-out
// and the stall limit of HttpLimits. TLS peers are always verified.
class HttpClient : public RuntimeService {
public:
    static std::unique_ptr<HttpClient> CreateDefault(Runtime& runtime);

    // Main thread only. A request that must not be sent comes back done, as a connection error.
    virtual std::shared_ptr<HttpOperation> Send(HttpRequest request) = 0;
};

// Waits until the operation is done, testing once per frame. Use it rather than a
// capturing lambda written inside the co_await: g++ 12 destroys such a lambda
// temporary twice, which frees the operation while it is still in use.
FrameWait UntilDone(std::shared_ptr<HttpOperation> op, CancellationToken ct = {});

}  // namespace folimo
