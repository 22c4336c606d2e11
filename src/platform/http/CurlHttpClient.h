#pragma once

#include <memory>
#include <vector>

#include "platform/http/CurlSupport.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpLimits.h"

namespace folimo {

// The main-thread backend: one libcurl multi handle, advanced without blocking once
// per frame. Every callback of libcurl runs inside OnFrameBegin, on the main thread.
class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(Runtime& runtime);
    ~CurlHttpClient() override;

    std::shared_ptr<HttpOperation> Send(HttpRequest request) override;
    void OnFrameBegin() override;

    std::size_t activeCount() const { return transfers_.size(); }

private:
    struct Transfer;
    static size_t OnHeader(char* data, size_t size, size_t count, void* transfer);
    static size_t OnBody(char* data, size_t size, size_t count, void* transfer);

    void Finish(Transfer& transfer, CURLcode code);
    void Remove(Transfer* transfer);
    std::int64_t NowNs() const;

    CurlGlobal global_;
    Runtime& runtime_;
    HttpLimits limits_;
    CURLM* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace folimo
