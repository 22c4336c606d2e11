/*
 * Supplies libcurl as the default main-thread client and wraps polling an operation's isDone in a
 * cancellable wait.
 */
#include "platform/http/HttpClient.h"

#include "platform/http/CurlHttpClient.h"

namespace folimo {

std::unique_ptr<HttpClient> HttpClient::CreateDefault(Runtime& runtime) { return std::make_unique<CurlHttpClient>(runtime); }

// The predicate holds its own reference, so the operation lives as long as the wait.
FrameWait UntilDone(std::shared_ptr<HttpOperation> op, CancellationToken ct) {
    return WaitUntil([op = std::move(op)] { return op->isDone(); }, std::move(ct));
}

}  // namespace folimo
