#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http/HttpHeaders.h"
#include "platform/http/HttpRequest.h"

namespace folimo {

class AudioClip;
class HttpFileBody;
class Texture2D;

enum class HttpResult {
    InProgress,
    Success,
    ConnectionError,      // no answer: refused, unreachable, timed out, stalled, aborted
    ProtocolError,        // the server answered with status 400 or above
    DataProcessingError,  // the answer arrived but its body could not be stored or decoded
};

class CurlHttpClient;
class ScriptedHttpClient;

// Only the backends can make one, so only they fill an operation in.
class HttpBackendKey {
    friend class CurlHttpClient;
    friend class ScriptedHttpClient;
    HttpBackendKey() = default;
};

// One request in flight, polled once per frame on the main thread (isDone). The
// client backend fills it in; everything here is main-thread only.
class HttpOperation {
public:
    static constexpr std::string_view kAborted = "Request aborted";
    static constexpr std::string_view kTimedOut = "Request timeout";
    static constexpr std::string_view kStalled = "Nothing sent or received within the stall limit";
    static constexpr std::string_view kCannotConnect = "Cannot connect to destination host";

    explicit HttpOperation(HttpRequest request);
    ~HttpOperation();
    HttpOperation(const HttpOperation&) = delete;
    HttpOperation& operator=(const HttpOperation&) = delete;

    const HttpRequest& request() const { return request_; }
    bool isDone() const { return result_ != HttpResult::InProgress; }
    HttpResult result() const { return result_; }
    long responseCode() const { return status_; }  // 0 until a status line arrived
    const std::string& error() const { return error_; }  // empty unless it failed
    // The body kept in memory: every body of an error status, and a success body of kind Bytes.
    const std::vector<std::uint8_t>& data() const { return body_; }
    std::string text() const { return std::string(body_.begin(), body_.end()); }
    const HttpHeaders& responseHeaders() const { return responseHeaders_; }
    std::optional<std::string> GetResponseHeader(std::string_view name) const { return responseHeaders_.Find(name); }
    // The decoded body of an Image or Audio request that succeeded; null otherwise.
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const std::shared_ptr<AudioClip>& audioClip() const { return audioClip_; }
    std::uint64_t downloadedBytes() const { return received_; }
    // 0..1 of the declared length; 0 while no length is known, 1 once done.
    float downloadProgress() const;

    // Ends the transfer now as a connection error; nothing more arrives.
    void Abort();

    // The backend's side.
    void SetAbortHook(HttpBackendKey, std::function<void()> hook) { abortHook_ = std::move(hook); }
    // A status line: a followed redirect or an interim answer starts the head over.
    void BeginAnswer(HttpBackendKey, long status);
    void AddResponseHeader(HttpBackendKey, std::string_view name, std::string_view value);
    // False when the body could not be stored; the backend then ends the transfer and calls Fail.
    bool ReceiveBody(HttpBackendKey, std::span<const std::uint8_t> bytes);
    // The transfer ended with a complete answer: classify it by its status and settle the body.
    void Complete(HttpBackendKey);
    void Fail(HttpBackendKey, HttpResult kind, std::string_view error);
    // The text of a body-store failure, for the backend's Fail.
    const std::string& bodyError() const { return bodyError_; }

private:
    // Drops a half-stored body and ends the operation.
    void Abandon(HttpResult kind, std::string_view error);
    void Finish(HttpResult kind, std::string_view error);
    // Decodes an Image or Audio body; the error text when it does not decode.
    std::optional<std::string> Decode();

    HttpRequest request_;
    HttpResult result_ = HttpResult::InProgress;
    long status_ = 0;
    std::string error_;
    HttpHeaders responseHeaders_;
    std::vector<std::uint8_t> body_;
    std::unique_ptr<HttpFileBody> file_;
    std::shared_ptr<Texture2D> texture_;
    std::shared_ptr<AudioClip> audioClip_;
    std::string bodyError_;
    std::uint64_t received_ = 0;
    std::int64_t expected_ = -1;
    std::function<void()> abortHook_;
};

}  // namespace folimo
