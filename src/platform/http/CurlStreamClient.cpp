/*
 * Performs one HTTP GET on the calling thread and streams its body to callbacks, blocking until it
 * ends, is aborted or stays silent too long. Perform drives the transfer in a loop; OnHeader
 * collects the head, OnBody announces it through DeliverHead and passes on chunks, and Classify
 * turns curl's code into the result. They share one StreamState on Perform's stack, whose flags
 * tell a body the code chose not to read from one that could not be stored.
 */
#include "platform/http/CurlStreamClient.h"

#include <algorithm>
#include <chrono>

namespace folimo {

namespace {
using Clock = std::chrono::steady_clock;
constexpr long kBufferBytes = 128 * 1024;
constexpr std::chrono::milliseconds kCheckSlice{100};

struct StreamState {
    StreamState(const HttpStreamRequest& r, const HttpStreamCallbacks& c) : request(r), callbacks(c) {}

    const HttpStreamRequest& request;
    const HttpStreamCallbacks& callbacks;
    CURL* easy = nullptr;
    HttpStreamResult result;
    bool headSeen = false;   // the final answer's head went through onHead (or was an error status)
    bool wantsBody = true;
    bool declined = false;
    // Set when onChunk refused data; a write error without it is a deliberate stop, not a storage
    // failure.
    bool storeFailed = false;
    // Starts at construction, so connecting and waiting for the first head line count as silence
    // too.
    Clock::time_point lastActivity = Clock::now();

    bool Aborted() const { return request.abort && request.abort->load(std::memory_order_acquire); }

    // Once the head is complete: at the first body byte, or at the end for an answer without one.
    void DeliverHead() {
        if (headSeen) return;
        headSeen = true;
        curl_off_t length = -1;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        result.head.contentLength = length;
        if (result.head.status >= 400) {
            wantsBody = false;
            return;
        }
        if (callbacks.onHead && !callbacks.onHead(result.head)) {
            declined = true;
            wantsBody = false;
        }
    }
};

size_t OnHeader(char* data, size_t size, size_t count, void* state) {
    auto& s = *static_cast<StreamState*>(state);
    const size_t n = size * count;
    s.lastActivity = Clock::now();
    const auto line = ParseCurlHeaderLine(std::string_view(data, n));
    if (line.kind == CurlHeaderLine::Kind::Status) {
        // Each status line starts over, so after a redirect or an interim 100 answer only the last
        // head is left to deliver.
        s.result.head = HttpStreamHead{line.status, -1, {}};
        s.headSeen = false;
    } else if (line.kind == CurlHeaderLine::Kind::Field) {
        s.result.head.headers.Add(line.name, line.value);
    }
    return n;
}

size_t OnBody(char* data, size_t size, size_t count, void* state) {
    auto& s = *static_cast<StreamState*>(state);
    const size_t n = size * count;
    s.lastActivity = Clock::now();
    if (s.Aborted()) return CURL_WRITEFUNC_ERROR;
    s.DeliverHead();
    if (!s.wantsBody) return CURL_WRITEFUNC_ERROR;
    if (s.callbacks.onChunk && !s.callbacks.onChunk({reinterpret_cast<const std::uint8_t*>(data), n})) {
        s.storeFailed = true;
        return CURL_WRITEFUNC_ERROR;
    }
    s.result.bodyBytes += static_cast<std::int64_t>(n);
    return n;
}

// How a transfer that ran to its end (well or not) is reported.
void Classify(StreamState& s, CURLcode code, const char* errorBuffer) {
    HttpStreamResult& r = s.result;
    // When onHead declines a 200, curl reports CURLE_WRITE_ERROR while storeFailed is false, so
    // the result is Success with no body bytes. A 404 with a body comes the same way and becomes
    // ProtocolError.
    if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && !s.storeFailed)) {
        // An answer without a body, such as a 204, never reached OnBody, so its head goes out
        // here.
        s.DeliverHead();
        if (r.head.status >= 400) {
            r.result = HttpResult::ProtocolError;
            r.error = "HTTP error " + std::to_string(r.head.status);
        } else if (r.head.status == 0) {
            r.error = "no answer";
        } else {
            r.result = HttpResult::Success;
        }
        return;
    }
    if (s.storeFailed) {
        r.result = HttpResult::DataProcessingError;
        r.error = "the body could not be stored";
        return;
    }
    r.error = CurlErrorText(code, errorBuffer);
}
}  // namespace

std::unique_ptr<HttpStreamClient> HttpStreamClient::CreateDefault(Runtime& runtime) {
    return std::make_unique<CurlStreamClient>(HttpLimits::FromSettings(runtime.settings()));
}

HttpStreamResult CurlStreamClient::Perform(const HttpStreamRequest& request, const HttpStreamCallbacks& callbacks) const {
    StreamState s{request, callbacks};
    // A throwaway GET, built only so that Problem applies its checks to this URL and these
    // headers.
    HttpRequest check = HttpRequest::Get(request.url);
    check.headers = request.headers;
    if (auto problem = check.Problem()) {
        s.result.error = *problem;
        return s.result;
    }

    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    s.easy = easy;
    if (!easy || !multi) {
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
        s.result.error = "cannot start a transfer";
        return s.result;
    }
    char errorBuffer[CURL_ERROR_SIZE];
    CurlHeaderList headers;
    headers.AddAll(request.headers);
    SetCommonCurlOptions(easy, request.url, headers, request.connectTimeoutSeconds.value_or(limits_.connectTimeoutSeconds),
                         errorBuffer);
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kBufferBytes);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &s);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &s);
    curl_multi_add_handle(multi, easy);

    const auto readTimeout = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(request.readTimeoutSeconds.value_or(limits_.stallSeconds)));
    std::optional<CURLcode> done;
    while (!done) {
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left))
            if (msg->msg == CURLMSG_DONE) done = msg->data.result;
        if (done) break;
        if (s.Aborted()) {
            s.result.aborted = true;
            s.result.error = HttpOperation::kAborted;
            break;
        }
        const auto quiet = Clock::now() - s.lastActivity;
        if (quiet >= readTimeout) {
            s.result.error = HttpOperation::kStalled;
            break;
        }
        // The wait ends early when a socket is ready. With 20 s left before the read time-out it
        // lasts at most 100 ms, with 40 ms left at most 40 ms. The 1 ms floor keeps a remainder
        // that rounds down to 0 from polling without a pause.
        const auto slice = std::clamp(std::chrono::duration_cast<std::chrono::milliseconds>(readTimeout - quiet),
                                      std::chrono::milliseconds(1), kCheckSlice);
        curl_multi_poll(multi, nullptr, 0, static_cast<int>(slice.count()), nullptr);
    }
    if (done) {
        // An abort seen in OnBody surfaces as a write error, which Classify could take for
        // success. A transfer that completed with CURLE_OK keeps its result even if the flag is
        // set.
        if (s.Aborted() && *done != CURLE_OK) {
            s.result.aborted = true;
            s.result.error = HttpOperation::kAborted;
        } else {
            Classify(s, *done, errorBuffer);
        }
    }
    // Comes after Classify, whose DeliverHead still queries the easy handle. headers and
    // errorBuffer outlive the handle, since they are destroyed on return.
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
    return s.result;
}

}  // namespace folimo
