/*
 * Runs HTTP requests as libcurl transfers that advance once per frame. Send checks the request,
 * configures an easy handle and adds it to the shared multi handle. OnFrameBegin lets libcurl
 * work, whose callbacks feed head and body into the operation, and then ends finished and overdue
 * transfers. A live transfer sits in transfers_ and shares its operation with the caller, who can
 * keep the operation after the transfer is gone.
 */
#include "platform/http/CurlHttpClient.h"

#include <algorithm>

namespace folimo {

// libcurl keeps raw pointers to this object, its error buffer, its header list and the request
// body inside op, so it lives on the heap at a fixed address while transfers_ grows. The
// destructor body cleans up the handle before the members it points to are destroyed.
struct CurlHttpClient::Transfer {
    std::shared_ptr<HttpOperation> op;
    CURL* easy = nullptr;
    CurlHeaderList headers;
    HttpDeadline deadline;
    std::uint64_t received = 0;  // head and body bytes
    char error[CURL_ERROR_SIZE] = {};

    Transfer(std::shared_ptr<HttpOperation> o, HttpDeadline d) : op(std::move(o)), deadline(d) {}
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }

    // Upload and download count together, so a long upload with no answer yet is progress too:
    // 2000 bytes sent and 300 received give 2300.
    std::uint64_t BytesMoved() const {
        curl_off_t sent = 0;
        curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &sent);
        return received + static_cast<std::uint64_t>(std::max<curl_off_t>(0, sent));
    }
};

CurlHttpClient::CurlHttpClient(Runtime& runtime)
    : runtime_(runtime), limits_(HttpLimits::FromSettings(runtime.settings())), multi_(curl_multi_init()) {}

CurlHttpClient::~CurlHttpClient() {
    // Whoever still holds an operation sees it ended, not hanging forever.
    for (auto& t : transfers_) {
        curl_multi_remove_handle(multi_, t->easy);
        t->op->Fail(HttpBackendKey{}, HttpResult::ConnectionError, HttpOperation::kAborted);
    }
    transfers_.clear();
    curl_multi_cleanup(multi_);
}

std::int64_t CurlHttpClient::NowNs() const { return runtime_.time().unscaledTimeNs; }

std::shared_ptr<HttpOperation> CurlHttpClient::Send(HttpRequest request) {
    auto op = std::make_shared<HttpOperation>(std::move(request));
    const HttpRequest& r = op->request();
    if (auto problem = r.Problem()) {
        PlatformLog::Warning("HTTP request not sent: " + *problem);
        op->Fail(HttpBackendKey{}, HttpResult::ConnectionError, *problem);
        return op;
    }
    if (!runtime_.IsMainThread()) {
        PlatformLog::Error("HTTP request not sent: the main-thread client was called from another thread");
        op->Fail(HttpBackendKey{}, HttpResult::ConnectionError, "not on the main thread");
        return op;
    }
    auto t = std::make_unique<Transfer>(op, HttpDeadline(NowNs(), r.timeoutSeconds, limits_.stallSeconds));
    t->easy = curl_easy_init();
    if (!t->easy || !multi_) {
        op->Fail(HttpBackendKey{}, HttpResult::ConnectionError, "cannot start a transfer");
        return op;
    }
    t->headers.AddAll(r.headers);
    // Without this curl may add "Expect: 100-continue" to a larger POST and hold the body back for
    // a while.
    t->headers.Suppress("Expect");
    CURL* easy = t->easy;
    if (r.method == HttpMethod::Post) {
        if (!r.headers.Find("Content-Type")) t->headers.Suppress("Content-Type");
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // An explicit size lets the body contain zero bytes; curl would otherwise stop at the
        // first.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        // Never null: with no fields curl would read the body from stdin.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.empty() ? "" : reinterpret_cast<const char*>(r.body.data()));
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    SetCommonCurlOptions(easy, r.url, t->headers, limits_.connectTimeoutSeconds, t->error);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CurlHttpClient::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlHttpClient::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
        op->Fail(HttpBackendKey{}, HttpResult::ConnectionError, "cannot start a transfer");
        return op;
    }
    Transfer* raw = t.get();
    op->SetAbortHook(HttpBackendKey{}, [this, raw] { Remove(raw); });
    transfers_.push_back(std::move(t));
    return op;
}

// Runs once per head line, also for the head of a redirect that curl follows, so BeginAnswer can
// be called more than once for one operation.
size_t CurlHttpClient::OnHeader(char* data, size_t size, size_t count, void* transfer) {
    auto& t = *static_cast<Transfer*>(transfer);
    const size_t n = size * count;
    t.received += n;
    const auto line = ParseCurlHeaderLine(std::string_view(data, n));
    if (line.kind == CurlHeaderLine::Kind::Status) t.op->BeginAnswer(HttpBackendKey{}, line.status);
    if (line.kind == CurlHeaderLine::Kind::Field) t.op->AddResponseHeader(HttpBackendKey{}, line.name, line.value);
    return n;
}

size_t CurlHttpClient::OnBody(char* data, size_t size, size_t count, void* transfer) {
    auto& t = *static_cast<Transfer*>(transfer);
    const size_t n = size * count;
    t.received += n;
    const bool stored = t.op->ReceiveBody(HttpBackendKey{}, {reinterpret_cast<const std::uint8_t*>(data), n});
    // Anything but n stops the transfer with CURLE_WRITE_ERROR, which Finish then pairs with
    // bodyError.
    return stored ? n : CURL_WRITEFUNC_ERROR;
}

void CurlHttpClient::Finish(Transfer& t, CURLcode code) {
    // An answer such as 404 also ends in CURLE_OK, as CURLOPT_FAILONERROR is not set; its status
    // went to op in OnHeader.
    if (code == CURLE_OK) {
        t.op->Complete(HttpBackendKey{});
    } else if (code == CURLE_WRITE_ERROR && !t.op->bodyError().empty()) {
        t.op->Fail(HttpBackendKey{}, HttpResult::DataProcessingError, t.op->bodyError());
    } else {
        t.op->Fail(HttpBackendKey{}, HttpResult::ConnectionError, CurlErrorText(code, t.error));
    }
}

void CurlHttpClient::Remove(Transfer* transfer) {
    auto it = std::ranges::find_if(transfers_, [transfer](const auto& t) { return t.get() == transfer; });
    if (it == transfers_.end()) return;
    curl_multi_remove_handle(multi_, transfer->easy);
    transfers_.erase(it);
}

void CurlHttpClient::OnFrameBegin() {
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        if (!t) continue;
        // Read before Remove, because msg does not survive taking its handle out of the multi
        // handle.
        const CURLcode code = msg->data.result;
        Finish(*t, code);
        Remove(t);
    }
    const std::int64_t now = NowNs();
    std::vector<Transfer*> expired;
    // Transfers reported as finished are gone by now, so they cannot expire in the same frame.
    // Progress is noted before the check so that this frame's bytes count.
    for (auto& t : transfers_) {
        t->deadline.NoteProgress(t->BytesMoved(), now);
        if (auto why = t->deadline.Expired(now)) {
            t->op->Fail(HttpBackendKey{}, HttpResult::ConnectionError, *why);
            // Removing here would erase from transfers_ while the loop walks it.
            expired.push_back(t.get());
        }
    }
    for (Transfer* t : expired) Remove(t);
}

}  // namespace folimo
