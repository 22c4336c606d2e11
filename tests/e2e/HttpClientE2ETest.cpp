/*
 * Exercises the HTTP client over loopback, against a local server and, for exact header bytes, a
 * raw capture of the request. Tests send a request, then run frames until the operation is done,
 * because the client makes progress as frames run. Query parameters on the server addresses
 * produce the awkward cases: late answers, stalls, cut transfers and slow rates. Time limits are
 * tested with two clocks, a fixed frame time that can outrun real time and the real time that
 * passed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "DevServerProcess.h"
#include "RawHttpCapture.h"
#include "platform/http/HttpClient.h"
#include "platform/image/Texture2D.h"
#include "support/TestApp.h"

using namespace folimo;
namespace fs = std::filesystem;

namespace {

// The real main-thread client against the local server on loopback.
class HttpClientE2E : public test::TestApp {
protected:
    void SetUp() override { ASSERT_TRUE(server.running()) << server.Log(); }
    // The client's connections close before the server stops.
    void TearDown() override { Shutdown(); }

    HttpClient& Client() { return rt().Service<HttpClient>(); }

    // Frames, each after a short real pause, until done: of frameSeconds of frame time,
    // or, without it, of the real time that passed (as the runner's frames are).
    void RunUntilDone(const std::shared_ptr<HttpOperation>& op, std::optional<double> frameSeconds = 1.0 / 60) {
        using Clock = std::chrono::steady_clock;
        // The limit uses the steady clock and not frame time, so a hung operation ends the loop
        // after ten real seconds whatever frame length the test chose.
        const auto giveUp = Clock::now() + std::chrono::seconds(10);
        auto last = Clock::now();
        while (!op->isDone() && Clock::now() < giveUp) {
            // The pause gives the server process and the network real time to work; frames alone
            // could race through simulated seconds before a byte arrives.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            const auto now = Clock::now();
            RunFrames(1, frameSeconds.value_or(std::chrono::duration<double>(now - last).count()));
            last = now;
        }
        ASSERT_TRUE(op->isDone()) << "still running after 10 s";
    }

    // Turns each pair of hex digits into one byte, so "1f00" becomes 0x1F and a NUL. A leftover
    // single digit is dropped, and stoi throws if a pair does not start with a hex digit.
    static std::string Unhex(const std::string& hex) {
        std::string out;
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        return out;
    }

    devserver::DevServerProcess server;
};

TEST_F(HttpClientE2E, HeadersGoOutInTheirOrderWithTheirValues) {
    HttpHeaders headers{{"Authorization", "Bearer t0ken"}, {"appLang", "en"}, {"eTz", "CST +080000"},
                        {"eLng", "zh-Hans"}, {"phoneInfo", "%7B%22a%22%3A1%7D"}, {"Empty", ""}};

    // On the wire, in our order.
    test::RawHttpCapture capture;
    HttpRequest raw = HttpRequest::Get(capture.Url("/order"));
    raw.headers = headers;
    auto rawOp = Client().Send(raw);
    RunUntilDone(rawOp);
    EXPECT_EQ(rawOp->result(), HttpResult::Success) << rawOp->error();
    std::vector<std::string> ours;
    for (const auto& line : capture.HeaderLines())
        for (const auto& h : headers)
            if (line.starts_with(h.name + ":")) ours.push_back(line);
    // Lines are collected in the order they were sent, so this one comparison covers order,
    // spelling and values. An empty value still sends its header, as the name and colon with
    // nothing after.
    EXPECT_EQ(ours, (std::vector<std::string>{"Authorization: Bearer t0ken", "appLang: en", "eTz: CST +080000",
                                              "eLng: zh-Hans", "phoneInfo: %7B%22a%22%3A1%7D", "Empty:"}));

    // At the local server, each with its value (its library decodes percent escapes and
    // drops empty headers, so those are checked on the wire above).
    HttpRequest echo = HttpRequest::Get(server.Url("/test/echo"));
    echo.headers = headers;
    auto op = Client().Send(echo);
    RunUntilDone(op);
    ASSERT_EQ(op->result(), HttpResult::Success) << op->error();
    const auto seen = nlohmann::json::parse(op->text());
    for (const auto& h : headers) {
        if (h.value.empty() || h.value.find('%') != std::string::npos) continue;
        bool found = false;
        // Searches the whole list, so the order in which the server reports headers does not
        // matter here.
        for (const auto& pair : seen["headers"]) found = found || (pair[0] == h.name && pair[1] == h.value);
        EXPECT_TRUE(found) << h.name << " in " << seen["headers"].dump();
    }
}

TEST_F(HttpClientE2E, APostBodyArrivesIntact) {
    std::string body;
    // The largest product is 69999 * 31, about 2.17 million, well within int. Since 31 is odd, the
    // low byte goes through all 256 values before repeating, and i = 0 and i = 256 both give NUL.
    for (int i = 0; i < 70000; ++i) body += static_cast<char>(i * 31);  // binary, with NULs, past one buffer
    HttpRequest post = HttpRequest::Post(server.Url("/test/echo"), body);
    post.headers.Set("Content-Type", "application/json");
    auto op = Client().Send(post);
    RunUntilDone(op);
    ASSERT_EQ(op->result(), HttpResult::Success) << op->error();
    const auto seen = nlohmann::json::parse(op->text());
    EXPECT_EQ(seen["method"], "POST");
    // Compared inside EXPECT_TRUE so that a mismatch does not print 70000 binary bytes.
    EXPECT_TRUE(Unhex(seen["bodyHex"].get<std::string>()) == body);
}

TEST_F(HttpClientE2E, FailuresAreTold) {
    struct Case {
        const char* what;
        std::string url;
        HttpResult result;
        long status;
    };
    // The first two get an HTTP answer and keep its status; the closed port gets none, so its
    // status is 0 and the result is a connection error. All three must carry an error text.
    const Case cases[] = {
        {"a server error", server.Url("/test/status/500"), HttpResult::ProtocolError, 500},
        {"a missing fixture", server.Url("/api/pb/no/such/thing"), HttpResult::ProtocolError, 404},
        {"a closed port", "http://127.0.0.1:" + std::to_string(devserver::DevServerProcess::ClosedPort()) + "/",
         HttpResult::ConnectionError, 0},
    };
    for (const auto& c : cases) {
        auto op = Client().Send(HttpRequest::Get(c.url));
        RunUntilDone(op);
        EXPECT_EQ(op->result(), c.result) << c.what << ": " << op->error();
        EXPECT_EQ(op->responseCode(), c.status) << c.what;
        EXPECT_FALSE(op->error().empty()) << c.what;
    }
    auto missing = Client().Send(HttpRequest::Get(server.Url("/api/pb/no/such/thing")));
    RunUntilDone(missing);
    // The body stays readable after a protocol error, so callers can still parse the server's own
    // code from it.
    EXPECT_EQ(nlohmann::json::parse(missing->text())["code"], 404) << "an error answer keeps its envelope";
}

TEST_F(HttpClientE2E, ARequestTimeOutCountsFrameTime) {
    HttpRequest r = HttpRequest::Get(server.Url("/api/pb/home/info/all?delay_ms=3000"));
    r.timeoutSeconds = 1.0;
    auto op = Client().Send(r);
    const auto start = std::chrono::steady_clock::now();
    // Ten frames of 0.1 s reach the one-second limit, while the real pauses between them add up to
    // only a few hundredths of a second. The two-second bound below therefore passes only if the
    // timeout follows frame time and does not wait for the three-second answer.
    RunUntilDone(op, 0.1);  // ten frames of 0.1 s pass long before the server answers
    EXPECT_EQ(op->result(), HttpResult::ConnectionError);
    EXPECT_EQ(op->error(), HttpOperation::kTimedOut);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(HttpClientE2E, ATransferThatStallsEndsAtTheStallLimit) {
    // Set before Send, so the transfer starts with the short limit already in place.
    rt().mutableSettings().Set("http_stall_seconds", 0.3);
    auto op = Client().Send(HttpRequest::Get(server.Url("/files/books/MB1001.zip?stall_after=100")));
    // Without a fixed frame length, each frame lasts as long as really passed, so the 0.3 s stall
    // is measured at true pace.
    RunUntilDone(op, std::nullopt);
    EXPECT_EQ(op->result(), HttpResult::ConnectionError);
    EXPECT_EQ(op->error(), HttpOperation::kStalled);
    // The bytes received before the stall remain counted: the server stops after 100.
    EXPECT_EQ(op->downloadedBytes(), 100u);
}

TEST_F(HttpClientE2E, APictureDecodesThroughTheImageBody) {
    HttpRequest r = HttpRequest::Get(server.Url("/static/covers/FB2001.png"));
    r.bodyKind = HttpBodyKind::Image;
    r.assetName = "FB2001";
    auto op = Client().Send(r);
    RunUntilDone(op);
    ASSERT_EQ(op->result(), HttpResult::Success) << op->error();
    ASSERT_TRUE(op->texture());
    EXPECT_EQ(op->texture()->width(), 240);
    EXPECT_EQ(op->texture()->height(), 320);
    // Asked for in lower case here and as "Content-Length" in the file test, so the lookup has to
    // work with both spellings.
    EXPECT_EQ(op->GetResponseHeader("content-type"), "image/png");
}

TEST_F(HttpClientE2E, AFileBodyLandsWhole) {
    const fs::path target = dataPath() / "books" / "MB1002.zip";
    HttpRequest r = HttpRequest::Get(server.Url("/files/books/MB1002.zip"));
    r.bodyKind = HttpBodyKind::File;
    r.filePath = target;
    auto op = Client().Send(r);
    RunUntilDone(op);
    ASSERT_EQ(op->result(), HttpResult::Success) << op->error();
    // The size on disk is compared with the length the server announced, so the test does not
    // depend on how large the fixture is.
    EXPECT_EQ(fs::file_size(target), std::stoull(*op->GetResponseHeader("Content-Length")));
    EXPECT_EQ(op->downloadProgress(), 1.0f);

    // Cut short: a connection error, and no short file left behind.
    fs::remove(target);
    // The request is reused with the same target path and body kind. The complete file was removed
    // just before, so a file found afterwards could come only from the cut transfer.
    r.url = server.Url("/files/books/MB1002.zip?cut_after=100");
    auto cut = Client().Send(r);
    RunUntilDone(cut);
    EXPECT_EQ(cut->result(), HttpResult::ConnectionError);
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(HttpClientE2E, AbortEndsATransferInFlight) {
    // The slow rate keeps the transfer unfinished while the first three frames run, so Abort meets
    // an operation still in flight.
    auto op = Client().Send(HttpRequest::Get(server.Url("/files/books/MB1001.zip?rate=50")));
    RunFrames(3);
    op->Abort();
    // The error text is expected at once, before another frame runs; the result is read after
    // three more frames.
    EXPECT_EQ(op->error(), HttpOperation::kAborted);
    RunFrames(3);
    EXPECT_EQ(op->result(), HttpResult::ConnectionError);
}

}  // namespace
