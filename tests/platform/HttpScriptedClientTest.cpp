/*
 * Tests the scripted HTTP client, which answers requests from routes set by the test instead of a
 * network. A test installs the client, adds routes, sends a request and then runs frames, because
 * answers and time limits advance with frames. The operation returned by Send is where the result,
 * status, body and decoded assets are read. Refused requests and aborts are the exceptions: they
 * end at once, without a frame.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/AudioClip.h"
#include "platform/http/ScriptedHttpClient.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/Texture2D.h"
#include "platform/tasks/Awaiters.h"
#include "support/TestApp.h"

using namespace folimo;
using Answer = ScriptedHttpClient::Answer;
namespace fs = std::filesystem;

namespace {

// No server has to listen here; the address is simply the key that routes are matched on.
constexpr const char* kUrl = "http://127.0.0.1:8780/api/pb/home/info/all";

// A mono 16-bit WAV of n samples at 8 kHz.
std::vector<std::uint8_t> Wav(std::uint32_t samples) {
    std::vector<std::uint8_t> out;
    // Writes the low bytes of v with the lowest first, as WAV requires: put(8000, 4) gives 40 1F
    // 00 00.
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    // The RIFF size leaves out its own first eight bytes, hence 36 plus the data: 4000 samples
    // give 8000 data bytes and a size of 8036. The comma operators run left to right, so the
    // fields land in file order.
    tag("RIFF"), put(36 + samples * 2, 4), tag("WAVE");
    tag("fmt "), put(16, 4), put(1, 2), put(1, 2), put(8000, 4), put(16000, 4), put(2, 2), put(16, 2);
    tag("data"), put(samples * 2, 4);
    // A changing pattern rather than silence; just the low 16 bits are kept, so sample 676 (65572)
    // is stored as 36.
    for (std::uint32_t i = 0; i < samples; ++i) put(i * 97, 2);
    return out;
}

class HttpScriptedClient : public test::TestApp {
protected:
    // Limits are read when the client is made, as the real one does.
    ScriptedHttpClient& Install(double stallSeconds = 120) {
        rt().mutableSettings().Set("http_stall_seconds", stallSeconds);
        // Registered under the HttpClient interface, so code that looks up the service gets the
        // scripted one, while the returned reference still offers routes and recorded requests.
        return rt().InstallService<HttpClient>(std::make_unique<ScriptedHttpClient>(rt()));
    }
    // Goes through the runtime's service as app code would, so a test must call Install() first.
    std::shared_ptr<HttpOperation> Send(HttpRequest r) { return rt().Service<HttpClient>().Send(std::move(r)); }
    std::shared_ptr<HttpOperation> Get(std::string url = kUrl) { return Send(HttpRequest::Get(std::move(url))); }
};

TEST_F(HttpScriptedClient, RecordsEveryRequestWithItsHeadersInOrderAndItsBody) {
    auto& http = Install();
    HttpRequest get = HttpRequest::Get(kUrl);
    // An empty value is still a header and has to be recorded, not dropped.
    get.headers.Set("Authorization", "");
    get.headers.Set("appLang", "en");
    get.headers.Set("eTz", "CST +0800");
    get.headers.Set("AppLang", "zh");  // the same name replaces in place
    Send(get);
    // Twelve bytes counting the zero in the middle: seven of JSON, the zero and four of tail. A
    // body treated as a C string would stop after seven.
    const std::string body("{\"a\":1}\0tail", 12);
    HttpRequest post = HttpRequest::Post(kUrl, body);
    post.headers.Set("Content-Type", "application/json");
    Send(post);

    // Requests are recorded by Send itself: no route is set and no frame has run.
    ASSERT_EQ(http.requests().size(), 2u);
    const auto& g = http.requests()[0];
    EXPECT_EQ(g.method, HttpMethod::Get);
    EXPECT_EQ(g.url, kUrl);
    // The replaced header keeps its first position and its first spelling, appLang, and takes the
    // new value zh.
    EXPECT_EQ(g.headers.items(), (std::vector<HttpHeader>{{"Authorization", ""}, {"appLang", "zh"}, {"eTz", "CST +0800"}}));
    EXPECT_EQ(g.body, "");
    const auto& p = http.requests()[1];
    EXPECT_EQ(p.method, HttpMethod::Post);
    EXPECT_EQ(p.body, body);
    EXPECT_EQ(p.headers.Find("content-type"), "application/json");
}

TEST_F(HttpScriptedClient, RoutesByMethodAndUrlAndGivesSeveralAnswersInTurn) {
    auto& http = Install();
    // Two answers on one route are given in order, and the last then repeats.
    http.Route(HttpMethod::Get, kUrl, Answer::Reply(500, "first"));
    http.Route(HttpMethod::Get, kUrl, Answer::Reply(200, "then"));
    http.Route(HttpMethod::Get, std::string(kUrl) + "?page=2", Answer::Reply(200, "page two"));
    struct Case {
        HttpMethod method;
        std::string url;
        long status;
        std::string body;
    };
    // The order matters, since each request uses up an answer: the first gets 500, the second 200,
    // and the third repeats 200. A query without its own route falls back to the plain URL, while
    // ?page=2 matches its own. A different method or an unknown URL gives 404.
    const Case cases[] = {
        {HttpMethod::Get, kUrl, 500, "first"},
        {HttpMethod::Get, kUrl, 200, "then"},
        {HttpMethod::Get, std::string(kUrl) + "?x=1", 200, "then"},
        {HttpMethod::Get, std::string(kUrl) + "?page=2", 200, "page two"},
        {HttpMethod::Post, kUrl, 404, ""},
        {HttpMethod::Get, "http://127.0.0.1:8780/other", 404, ""},
    };
    for (const auto& c : cases) {
        HttpRequest r = HttpRequest::Get(c.url);
        r.method = c.method;
        auto op = Send(r);
        RunFrames(1);
        ASSERT_TRUE(op->isDone()) << c.url;
        EXPECT_EQ(op->responseCode(), c.status) << c.url;
        EXPECT_EQ(op->text(), c.body) << c.url;
    }
}

TEST_F(HttpScriptedClient, OutcomesAreClassifiedAsTheRealClientDoes) {
    struct Case {
        const char* what;
        Answer answer;
        HttpResult result;
        long status;
        std::string body;
    };
    const Case cases[] = {
        {"ok", Answer::Reply(200, "{\"code\":200}"), HttpResult::Success, 200, "{\"code\":200}"},
        {"empty ok", Answer::Reply(204, ""), HttpResult::Success, 204, ""},
        {"server error keeps its body", Answer::Reply(500, "{\"code\":10008}"), HttpResult::ProtocolError, 500, "{\"code\":10008}"},
        {"not found", Answer::Reply(404, "gone"), HttpResult::ProtocolError, 404, "gone"},
        {"refused", Answer::ConnectionFailure(), HttpResult::ConnectionError, 0, ""},
    };
    auto& http = Install();
    for (const auto& c : cases) {
        // Drops the previous case's answer, so this request meets just the one under test.
        http.Clear();
        http.Route(HttpMethod::Get, kUrl, c.answer);
        auto op = Get();
        // Callers can therefore attach to the operation after Send without missing its end.
        EXPECT_FALSE(op->isDone()) << c.what << ": never in the frame it was sent";
        RunFrames(1);
        ASSERT_TRUE(op->isDone()) << c.what;
        EXPECT_EQ(op->result(), c.result) << c.what;
        EXPECT_EQ(op->responseCode(), c.status) << c.what;
        EXPECT_EQ(op->text(), c.body) << c.what;
        // The error text is empty exactly when the request succeeded, so a 404 has one although
        // its body also arrived.
        EXPECT_EQ(op->error().empty(), c.result == HttpResult::Success) << c.what;
        // Progress ends at 1 even when no connection was made, so a progress bar does not hang on
        // a failure.
        EXPECT_EQ(op->downloadProgress(), 1.0f) << c.what;
    }
}

TEST_F(HttpScriptedClient, LimitsCountFrameTimeNotFrames) {
    enum class Outcome { Running, Answered, TimedOut, Stalled };
    struct Case {
        const char* what;
        Answer answer;
        // Empty means the request has no time-out of its own and the stall limit alone applies.
        std::optional<double> timeout;
        double stall;
        int frames;
        double frameSeconds;
        Outcome outcome;
    };
    // Elapsed time is frames times frameSeconds. One frame of 2.0 reaches a stall limit of 2.0, so
    // the limit is inclusive, while 1.9 keeps running. Six frames of 0.1 make 0.6 seconds, within
    // both limits and enough frames for After(5). One long frame passes a limit before the delayed
    // answer is due.
    const Case cases[] = {
        {"no answer ends at the stall limit", Answer::NoAnswer(), std::nullopt, 2.0, 1, 2.0, Outcome::Stalled},
        {"no answer runs until then", Answer::NoAnswer(), std::nullopt, 2.0, 1, 1.9, Outcome::Running},
        {"the own time-out comes first", Answer::NoAnswer(), 1.0, 2.0, 1, 1.0, Outcome::TimedOut},
        {"a slow answer within both", Answer::Reply(200, "slow").After(5), 10.0, 2.0, 6, 0.1, Outcome::Answered},
        {"a slow answer past the time-out", Answer::Reply(200, "slow").After(5), 1.0, 120, 1, 1.0, Outcome::TimedOut},
        {"a slow answer past the stall limit", Answer::Reply(200, "slow").After(5), std::nullopt, 2.0, 1, 2.0, Outcome::Stalled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The stall limit is fixed when the client is made, so each case needs a fresh runtime and
        // client.
        Restart();
        auto& http = Install(c.stall);
        http.Route(HttpMethod::Get, kUrl, c.answer);
        HttpRequest r = HttpRequest::Get(kUrl);
        r.timeoutSeconds = c.timeout;
        auto op = Send(r);
        RunFrames(c.frames, c.frameSeconds);
        switch (c.outcome) {
            case Outcome::Running: EXPECT_FALSE(op->isDone()); break;
            case Outcome::Answered: EXPECT_EQ(op->result(), HttpResult::Success) << op->error(); break;
            case Outcome::TimedOut:
                // Both limits give the same result as a lost connection; the error text is what
                // tells them apart.
                EXPECT_EQ(op->result(), HttpResult::ConnectionError);
                EXPECT_EQ(op->error(), HttpOperation::kTimedOut);
                break;
            case Outcome::Stalled:
                EXPECT_EQ(op->result(), HttpResult::ConnectionError);
                EXPECT_EQ(op->error(), HttpOperation::kStalled);
                break;
        }
    }
}

TEST_F(HttpScriptedClient, ADelayedAnswerArrivesAfterItsFrames) {
    auto& http = Install();
    http.Route(HttpMethod::Get, kUrl, Answer::Reply(200, "late").After(3));
    auto op = Get();
    // After(3) comes on top of the one frame every answer takes, so it arrives on the fourth.
    RunFrames(3);
    EXPECT_FALSE(op->isDone());
    RunFrames(1);
    EXPECT_TRUE(op->isDone());
}

// The operation is taken by value, so the suspended task owns a share of it. The got pointer is
// not owned and must still be valid when the answer arrives.
Task<> AwaitAnswer(std::shared_ptr<HttpOperation> op, std::string* got) {
    co_await UntilDone(op);
    *got = op->text();
}

TEST_F(HttpScriptedClient, ATaskAwaitsItsAnswerOnceAFrameAndKeepsTheOperationAlive) {
    auto& http = Install();
    http.Route(HttpMethod::Get, kUrl, Answer::Reply(200, "late").After(2));
    std::string got;
    std::weak_ptr<HttpOperation> watched;
    {
        // The test's own reference ends with this block, so from here on the operation lives
        // through the task and the client.
        auto op = Get();
        watched = op;
        AwaitAnswer(op, &got).Forget();
    }
    // After(2) is due on the third frame, so two frames must leave the text unset.
    RunFrames(2);
    EXPECT_EQ(got, "");
    ASSERT_FALSE(watched.expired()) << "still held by the waiting task and the client";
    // The third frame brings the answer and the fourth leaves room for the task to resume. Once it
    // finishes, the last share is gone and the weak pointer expires.
    RunFrames(2);
    EXPECT_EQ(got, "late");
    EXPECT_TRUE(watched.expired());

    // A task still waiting at teardown lets go of its operation cleanly.
    http.Route(HttpMethod::Get, "http://127.0.0.1/never", Answer::NoAnswer());
    AwaitAnswer(Get("http://127.0.0.1/never"), &got).Forget();
    RunFrames(1);
}

TEST_F(HttpScriptedClient, AbortEndsAtOnceAndNothingArrivesLater) {
    auto& http = Install();
    http.Route(HttpMethod::Get, kUrl, Answer::Reply(200, "late").After(2));
    auto op = Get();
    // No frame runs between the abort and the check, so the end has to be immediate.
    op->Abort();
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(op->result(), HttpResult::ConnectionError);
    EXPECT_EQ(op->error(), HttpOperation::kAborted);
    // Runs well past the third frame, when the answer would have come, to show that it is
    // discarded and not merely late.
    RunFrames(5);
    EXPECT_EQ(op->text(), "");
    EXPECT_EQ(http.pendingCount(), 0u);
}

TEST_F(HttpScriptedClient, AFileBodyIsWrittenOnlyForASuccess) {
    auto& http = Install();
    // Two folder levels that do not exist yet, so a successful download has to create both.
    const fs::path target = dataPath() / "covers" / "deep" / "cover.png";
    struct Case {
        const char* what;
        Answer answer;
        HttpResult result;
        std::optional<std::string> file;  // the file afterwards
    };
    const Case cases[] = {
        {"ok, folders created", Answer::Reply(200, "picture"), HttpResult::Success, "picture"},
        {"empty ok", Answer::Reply(200, ""), HttpResult::Success, ""},
        {"an error page never lands in the file", Answer::Reply(404, "error page"), HttpResult::ProtocolError, std::nullopt},
        {"no connection", Answer::ConnectionFailure(), HttpResult::ConnectionError, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the file of an earlier success, which would otherwise make the failure cases
        // find one.
        fs::remove_all(dataPath() / "covers");
        http.Clear();
        http.Route(HttpMethod::Get, kUrl, c.answer);
        HttpRequest r = HttpRequest::Get(kUrl);
        r.bodyKind = HttpBodyKind::File;
        r.filePath = target;
        auto op = Send(r);
        RunFrames(1);
        EXPECT_EQ(op->result(), c.result);
        // An empty successful body still makes an empty file, which is why the expected content is
        // optional and not just an empty string.
        EXPECT_EQ(fs::exists(target), c.file.has_value());
        if (c.file) {
            std::ifstream in(target, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), *c.file);
            // The bytes went to the file, so they are not kept in memory as well.
            EXPECT_TRUE(op->data().empty());
        }
    }

    // A folder in the way of the file: the body arrived but could not be stored.
    fs::create_directories(target);
    http.Clear();
    http.Route(HttpMethod::Get, kUrl, Answer::Reply(200, "picture"));
    HttpRequest r = HttpRequest::Get(kUrl);
    r.bodyKind = HttpBodyKind::File;
    r.filePath = target;
    auto op = Send(r);
    RunFrames(1);
    // The answer was a 200, so this is neither a connection nor a protocol error: the failure came
    // while storing the body.
    EXPECT_EQ(op->result(), HttpResult::DataProcessingError);
    EXPECT_NE(op->error().find("cover.png"), std::string::npos) << op->error();
}

TEST_F(HttpScriptedClient, ImageAndAudioBodiesAreDecoded) {
    ImageData image{3, 2, std::vector<std::uint8_t>(3 * 2 * 4, 0x7f)};
    const auto png = EncodePng(image);
    // 4000 samples at 8000 a second last the 0.5 seconds checked below.
    const auto wav = Wav(4000);
    auto& http = Install();
    http.Route(HttpMethod::Get, "http://h/cover.png", Answer::Reply(200, std::string(png.begin(), png.end())));
    http.Route(HttpMethod::Get, "http://h/voice.wav", Answer::Reply(200, std::string(wav.begin(), wav.end())));
    // Both bad requests share this route; its single answer serves the picture and the audio
    // request alike.
    http.Route(HttpMethod::Get, "http://h/broken", Answer::Reply(200, "not a picture"));
    auto request = [](const char* url, HttpBodyKind kind) {
        HttpRequest r = HttpRequest::Get(url);
        r.bodyKind = kind;
        // The request carries the name that the decoded texture or clip is expected to have.
        r.assetName = "named";
        return r;
    };
    auto picture = Send(request("http://h/cover.png", HttpBodyKind::Image));
    auto voice = Send(request("http://h/voice.wav", HttpBodyKind::Audio));
    auto badPicture = Send(request("http://h/broken", HttpBodyKind::Image));
    auto badVoice = Send(request("http://h/broken", HttpBodyKind::Audio));
    RunFrames(1);

    ASSERT_EQ(picture->result(), HttpResult::Success) << picture->error();
    ASSERT_TRUE(picture->texture());
    EXPECT_EQ(picture->texture()->width(), 3);
    EXPECT_EQ(picture->texture()->height(), 2);
    EXPECT_EQ(picture->texture()->name, "named");
    // Decoding does not use up the body: the original PNG bytes can still be read next to the
    // texture.
    EXPECT_EQ(picture->data(), png);
    ASSERT_EQ(voice->result(), HttpResult::Success) << voice->error();
    ASSERT_TRUE(voice->audioClip());
    EXPECT_NEAR(voice->audioClip()->length(), 0.5, 1e-6);
    EXPECT_EQ(voice->audioClip()->name(), "named");
    // A body that cannot be decoded leaves no asset but keeps its text, so a caller can log what
    // arrived instead.
    for (const auto& bad : {badPicture, badVoice}) {
        EXPECT_EQ(bad->result(), HttpResult::DataProcessingError);
        EXPECT_FALSE(bad->texture());
        EXPECT_FALSE(bad->audioClip());
        EXPECT_EQ(bad->text(), "not a picture");
    }
}

TEST_F(HttpScriptedClient, ARequestThatWouldBreakItsFramingIsNotSent) {
    auto& http = Install();
    struct Case {
        const char* what;
        std::string url;
        HttpHeader header;
    };
    // Each case breaks one thing: bad headers go with the working URL, and bad URLs go with the
    // plain header a: b, so the refusal has a single cause.
    const Case cases[] = {
        {"a line break in a value", kUrl, {"eLng", "en\r\nX-Injected: 1"}},
        {"a space in a name", kUrl, {"bad name", "v"}},
        {"an empty name", kUrl, {"", "v"}},
        {"another scheme", "ftp://127.0.0.1/file", {"a", "b"}},
        {"a local file", "file:///etc/passwd", {"a", "b"}},
        {"a space in the URL", "http://127.0.0.1/a b", {"a", "b"}},
    };
    for (const auto& c : cases) {
        HttpRequest r = HttpRequest::Get(c.url);
        // Setting a malformed header is accepted here; the refusal comes when the request is sent.
        r.headers.Set(c.header.name, c.header.value);
        auto op = Send(r);
        // The operation is already done without a frame, unlike a refused connection, which ends a
        // frame later.
        ASSERT_TRUE(op->isDone()) << c.what;
        EXPECT_EQ(op->result(), HttpResult::ConnectionError) << c.what;
    }
    // Refused requests are not recorded either, so the list holds just what would have gone out.
    EXPECT_TRUE(http.requests().empty());
}

}  // namespace
