/*
 * Plays back prepared answers through the same backend calls on HttpOperation that a network
 * transfer would need. Send picks the answer at once and parks it in pending_ with a deadline;
 * OnFrameBegin later delivers it or fails the operation. Nothing completes between frames except a
 * refused request, an abort or the destruction of the client. The client and the caller share each
 * operation, and the client lets go of it when it ends.
 */
#include "platform/http/ScriptedHttpClient.h"

#include <algorithm>

namespace folimo {

ScriptedHttpClient::Answer ScriptedHttpClient::Answer::Reply(long status, std::string body, HttpHeaders headers) {
    Answer a;
    a.status = status;
    a.body = std::move(body);
    a.headers = std::move(headers);
    return a;
}

ScriptedHttpClient::Answer ScriptedHttpClient::Answer::ConnectionFailure() {
    Answer a;
    a.kind = Kind::ConnectionFailure;
    return a;
}

ScriptedHttpClient::Answer ScriptedHttpClient::Answer::NoAnswer() {
    Answer a;
    a.kind = Kind::NoAnswer;
    return a;
}

ScriptedHttpClient::Answer ScriptedHttpClient::Answer::After(int frames) const {
    Answer a = *this;
    a.delayFrames = frames;
    return a;
}

ScriptedHttpClient::ScriptedHttpClient(Runtime& runtime)
    : runtime_(runtime), limits_(HttpLimits::FromSettings(runtime.settings())) {}

ScriptedHttpClient::~ScriptedHttpClient() {
    // Operations can outlive the client. Failing them also clears their abort hooks, which capture
    // this client.
    for (auto& p : pending_) p->op->Fail(HttpBackendKey{}, HttpResult::ConnectionError, HttpOperation::kAborted);
}

void ScriptedHttpClient::Route(HttpMethod method, std::string url, Answer answer) {
    routes_[{method, std::move(url)}].push_back(std::move(answer));
}

void ScriptedHttpClient::Replace(HttpMethod method, std::string url, Answer answer) {
    routes_[{method, std::move(url)}] = {std::move(answer)};
}

// Requests already in flight hold their own copy of the answer and still finish.
void ScriptedHttpClient::Clear() {
    routes_.clear();
    requests_.clear();
}

ScriptedHttpClient::Answer ScriptedHttpClient::TakeAnswer(HttpMethod method, const std::string& url) {
    auto it = routes_.find({method, url});
    // An exact match, query included, goes first; "/a?x=1" then falls back to "/a".
    if (it == routes_.end()) it = routes_.find({method, url.substr(0, url.find('?'))});
    if (it == routes_.end() || it->second.empty()) {
        PlatformLog::Warning("scripted HTTP: no route for " + std::string(HttpMethodName(method)) + " " +
                             url.substr(0, url.find('?')));
        return Answer::Reply(404, "");
    }
    Answer answer = it->second.front();
    // The last answer is never removed: a route given A and B answers A, B, B and so on.
    if (it->second.size() > 1) it->second.pop_front();
    return answer;
}

std::shared_ptr<HttpOperation> ScriptedHttpClient::Send(HttpRequest request) {
    auto op = std::make_shared<HttpOperation>(std::move(request));
    const HttpRequest& r = op->request();
    // A refused request comes back already done. It is not recorded and uses up no answer.
    if (auto problem = r.Problem()) {
        op->Fail(HttpBackendKey{}, HttpResult::ConnectionError, *problem);
        return op;
    }
    requests_.push_back({r.method, r.url, r.headers,
                         r.method == HttpMethod::Post ? std::string(r.body.begin(), r.body.end()) : std::string()});
    // The answer is taken here and not on delivery, so a route's answers follow the order of
    // sending, whatever their delays.
    auto p = std::make_unique<Pending>(Pending{op, TakeAnswer(r.method, r.url),
                                               HttpDeadline(runtime_.time().unscaledTimeNs, r.timeoutSeconds, limits_.stallSeconds)});
    Pending* raw = p.get();
    // The raw pointer stays valid while pending_ grows or shrinks, because the vector holds
    // unique_ptrs and the entries themselves do not move. The hook holds no shared_ptr to the
    // operation, which would form a cycle.
    op->SetAbortHook(HttpBackendKey{},
                     [this, raw] { std::erase_if(pending_, [raw](const auto& q) { return q.get() == raw; }); });
    pending_.push_back(std::move(p));
    return op;
}

void ScriptedHttpClient::Deliver(HttpOperation& op, const Answer& answer) {
    const HttpBackendKey key;
    if (answer.kind == Answer::Kind::ConnectionFailure) {
        op.Fail(key, HttpResult::ConnectionError, HttpOperation::kCannotConnect);
        return;
    }
    op.BeginAnswer(key, answer.status);
    for (const auto& h : answer.headers) op.AddResponseHeader(key, h.name, h.value);
    // Lets downloadProgress work without each script having to declare a length; a scripted
    // Content-Length is kept, even one that differs from the body.
    if (!answer.headers.Find("Content-Length")) op.AddResponseHeader(key, "Content-Length", std::to_string(answer.body.size()));
    if (!op.ReceiveBody(key, {reinterpret_cast<const std::uint8_t*>(answer.body.data()), answer.body.size()})) {
        op.Fail(key, HttpResult::DataProcessingError, op.bodyError());
        return;
    }
    op.Complete(key);
}

void ScriptedHttpClient::OnFrameBegin() {
    const std::int64_t now = runtime_.time().unscaledTimeNs;
    // Delivering or failing clears the abort hook without calling it, so these calls do not erase
    // from pending_ during this walk.
    std::erase_if(pending_, [now](const std::unique_ptr<Pending>& p) {
        // Counts the frame before comparing: a delay of 0 answers on the first frame after
        // sending, After(2) on the third. An answer due on the frame its deadline passes still
        // wins.
        const bool answers = p->answer.kind != Answer::Kind::NoAnswer && ++p->framesSeen > p->answer.delayFrames;
        if (answers) {
            Deliver(*p->op, p->answer);
            return true;
        }
        // NoteProgress is not called in this client, so the stall limit runs from the time of
        // sending.
        if (auto why = p->deadline.Expired(now)) {
            p->op->Fail(HttpBackendKey{}, HttpResult::ConnectionError, *why);
            return true;
        }
        return false;
    });
}

}  // namespace folimo
