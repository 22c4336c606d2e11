#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/http/HttpClient.h"
#include "platform/http/HttpLimits.h"

namespace folimo {

// The test double of HttpClient: answers from scripted routes, frame by frame, and
// records every request. Time-outs and the stall limit count frame time exactly as
// the real client does, so a route that never answers fails after the stall limit.
class ScriptedHttpClient final : public HttpClient {
public:
    struct Answer {
        enum class Kind { Reply, ConnectionFailure, NoAnswer };
        Kind kind = Kind::Reply;
        long status = 200;
        HttpHeaders headers;
        std::string body;
        int delayFrames = 0;  // frames to wait beyond the first one after sending

        static Answer Reply(long status, std::string body, HttpHeaders headers = {});
        static Answer ConnectionFailure();
        static Answer NoAnswer();
        Answer After(int frames) const;
    };

    struct Recorded {
        HttpMethod method;
        std::string url;
        HttpHeaders headers;
        std::string body;
    };

    explicit ScriptedHttpClient(Runtime& runtime);
    ~ScriptedHttpClient() override;

    // Requests of this method and URL get the answer. A URL without a query also matches
    // that URL with any query. Several answers of one route are given in turn; the last
    // one repeats. A request without a route gets 404.
    void Route(HttpMethod method, std::string url, Answer answer);
    // The route's answers so far are dropped: this one is given from now on.
    void Replace(HttpMethod method, std::string url, Answer answer);
    void Clear();

    const std::vector<Recorded>& requests() const { return requests_; }
    std::size_t pendingCount() const { return pending_.size(); }

    std::shared_ptr<HttpOperation> Send(HttpRequest request) override;
    void OnFrameBegin() override;

private:
    struct Pending {
        std::shared_ptr<HttpOperation> op;
        Answer answer;
        HttpDeadline deadline;
        int framesSeen = 0;
    };

    Answer TakeAnswer(HttpMethod method, const std::string& url);
    static void Deliver(HttpOperation& op, const Answer& answer);

    Runtime& runtime_;
    HttpLimits limits_;
    std::map<std::pair<HttpMethod, std::string>, std::deque<Answer>> routes_;
    std::vector<Recorded> requests_;
    std::vector<std::unique_ptr<Pending>> pending_;
};

}  // namespace folimo
