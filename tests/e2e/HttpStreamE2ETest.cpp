/*
 * Runs the streaming HTTP client against a local development server and checks how transfers end:
 * resumed, refused, cut, stalled, aborted or declined after the head. The fixture first writes a
 * file of random bytes, then starts the server on its folder, and the tests request that file with
 * a query where the server has to misbehave. The callbacks receive the head and the chunks during
 * the call, while the returned result carries the status, the error and the body count. Perform
 * returns only when the transfer is over, so the abort test runs it on a worker thread.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "DevServerProcess.h"
#include "platform/http/HttpStreamClient.h"
#include "support/TestApp.h"

using namespace folimo;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// 307200 bytes, so the last byte has offset 307199 and a resume from offset 1000 leaves 306200
// bytes.
constexpr std::size_t kFileSize = 300 * 1024;

// Returns the 32 raw digest bytes rather than hex text, which is enough to compare two files but
// not fit to print.
std::string Sha256(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    return std::string(reinterpret_cast<char*>(digest), length);
}

std::string ReadFile(const fs::path& p) {
    // Binary mode keeps the bytes unchanged on every platform. A file that cannot be opened reads
    // as an empty string, not as an error.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A source file of random bytes in a fixture folder of the test's own.
fs::path MakeFixtures(const fs::path& root) {
    fs::create_directories(root / "files");
    // The fixed seed gives the same bytes on each run, and random content makes a shifted or
    // doubled piece show up in a comparison.
    std::mt19937 random(7);
    std::string bytes(kFileSize, '\0');
    for (auto& b : bytes) b = static_cast<char>(random());
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the server is started.
    std::ofstream(root / "files" / "book.zip", std::ios::binary) << bytes;
    return root;
}

// Appends the body to a file, as a resumable download does.
struct FileSink {
    // Append mode puts each write at the end of the file: a second sink on the same path continues
    // after the bytes of the first, and a new path starts empty.
    explicit FileSink(const fs::path& path) : out(path, std::ios::binary | std::ios::app) {}
    HttpStreamCallbacks Callbacks() {
        // Both callbacks capture this sink, so it has to stay alive and in place until Perform
        // returns.
        return {[this](const HttpStreamHead& h) {
                    heads.push_back(h);
                    return true;
                },
                [this](std::span<const std::uint8_t> chunk) {
                    out.write(reinterpret_cast<const char*>(chunk.data()), static_cast<std::streamsize>(chunk.size()));
                    // A failed write, as on a full disk, leaves the stream in a failed state and
                    // is reported to the client as false.
                    return static_cast<bool>(out);
                }};
    }
    std::ofstream out;
    std::vector<HttpStreamHead> heads;
};

class HttpStreamE2E : public test::TestApp {
protected:
    // The base class is constructed before the members, so dataPath() is usable here, and the
    // fixture folder exists by the time the server gets it.
    HttpStreamE2E() : server({MakeFixtures(dataPath() / "fixtures")}) {}
    void SetUp() override { ASSERT_TRUE(server.running()) << server.Log(); }

    const HttpStreamClient& Client() { return rt().Service<HttpStreamClient>(); }
    HttpStreamRequest Request(const std::string& query = "", HttpHeaders headers = {}) {
        HttpStreamRequest r;
        r.url = server.Url("/files/book.zip" + query);
        r.headers = std::move(headers);
        return r;
    }
    std::string Source() { return ReadFile(dataPath() / "fixtures" / "files" / "book.zip"); }

    devserver::DevServerProcess server;
};

TEST_F(HttpStreamE2E, APartialFileResumedWithARangeEndsIdentical) {
    const fs::path partial = dataPath() / "book.zip.tmp";
    // The first 1000 bytes, as an earlier attempt left them.
    HttpStreamResult first;
    {
        // The inner scope destroys the sink and so flushes its buffer. Without that the size check
        // below could see fewer than 1000 bytes.
        FileSink sink(partial);
        first = Client().Perform(Request("", {{"Range", "bytes=0-999"}}), sink.Callbacks());
    }
    ASSERT_EQ(first.result, HttpResult::Success) << first.error;
    EXPECT_EQ(first.head.status, 206);
    ASSERT_EQ(fs::file_size(partial), 1000u);
    const auto etag = first.head.headers.Find("ETag");
    ASSERT_TRUE(etag);
    EXPECT_TRUE(first.head.headers.Find("Last-Modified"));

    FileSink sink(partial);
    // The matching tag makes the server send only the missing part. A full answer would be
    // appended after the 1000 bytes already there and spoil the file.
    auto rest = Client().Perform(Request("", {{"Range", "bytes=1000-"}, {"If-Range", *etag}}), sink.Callbacks());
    // Closing flushes the last buffered bytes before the file is read back for the digest.
    sink.out.close();
    ASSERT_EQ(rest.result, HttpResult::Success) << rest.error;
    EXPECT_EQ(rest.head.status, 206);
    EXPECT_EQ(rest.head.contentLength, static_cast<std::int64_t>(kFileSize - 1000));
    EXPECT_EQ(rest.head.headers.Find("Content-Range"),
              "bytes 1000-" + std::to_string(kFileSize - 1) + "/" + std::to_string(kFileSize));
    ASSERT_EQ(sink.heads.size(), 1u);
    EXPECT_EQ(rest.bodyBytes, static_cast<std::int64_t>(kFileSize - 1000));
    EXPECT_TRUE(Sha256(ReadFile(partial)) == Sha256(Source()));
}

TEST_F(HttpStreamE2E, ARangeForAnotherVersionGetsTheWholeFile) {
    FileSink sink(dataPath() / "whole");
    // The quotes belong to the entity tag. As the tag does not match, the server ignores the range
    // and answers 200 with all 307200 bytes.
    auto r = Client().Perform(Request("", {{"Range", "bytes=1000-"}, {"If-Range", "\"an-older-version\""}}), sink.Callbacks());
    sink.out.close();
    ASSERT_EQ(r.result, HttpResult::Success) << r.error;
    EXPECT_EQ(r.head.status, 200);
    EXPECT_EQ(r.head.contentLength, static_cast<std::int64_t>(kFileSize));
    EXPECT_TRUE(ReadFile(dataPath() / "whole") == Source());
}

TEST_F(HttpStreamE2E, ARangeBeyondTheEndIsRefusedWithTheLength) {
    // 307200 is the first offset past the end, the closest one that must be refused, and 307250
    // lies clearly beyond it.
    for (const std::string& from : {std::to_string(kFileSize), std::to_string(kFileSize + 50)}) {
        SCOPED_TRACE(from);
        bool chunks = false;
        // The assignment notes that a chunk came and also returns true, so the callback itself
        // would not stop the transfer.
        auto r = Client().Perform(Request("", {{"Range", "bytes=" + from + "-"}}),
                                  {nullptr, [&](std::span<const std::uint8_t>) { return chunks = true; }});
        EXPECT_EQ(r.result, HttpResult::ProtocolError);
        EXPECT_EQ(r.head.status, 416);
        EXPECT_EQ(r.head.headers.Find("Content-Range"), "bytes */" + std::to_string(kFileSize));
        EXPECT_FALSE(chunks);
    }
}

TEST_F(HttpStreamE2E, ACutTransferFailsWithWhatArrivedAndTheDeclaredLength) {
    std::size_t received = 0;
    auto r = Client().Perform(Request("?cut_after=5000"), {nullptr, [&](std::span<const std::uint8_t> c) {
                                                               received += c.size();
                                                               return true;
                                                           }});
    EXPECT_EQ(r.result, HttpResult::ConnectionError);
    // The head still declares 307200 bytes although 5000 arrived, which lets a caller tell a cut
    // transfer from a complete one.
    EXPECT_EQ(r.head.contentLength, static_cast<std::int64_t>(kFileSize));
    EXPECT_EQ(received, 5000u);
    EXPECT_EQ(r.bodyBytes, 5000);
}

TEST_F(HttpStreamE2E, AStalledTransferFailsAtTheStallLimit) {
    // Has to be set before the request, whose waiting time it limits.
    rt().mutableSettings().Set("http_stall_seconds", 0.5);
    const auto start = Clock::now();
    auto r = Client().Perform(Request("?stall_after=2000"), {});
    const auto took = Clock::now() - start;
    EXPECT_EQ(r.result, HttpResult::ConnectionError);
    EXPECT_EQ(r.error, HttpOperation::kStalled);
    EXPECT_EQ(r.bodyBytes, 2000);
    // The lower bound sits 50 ms under the limit of 500 ms to allow for timer tolerance, and the
    // upper one leaves room for a slow machine.
    EXPECT_GE(took, std::chrono::milliseconds(450));
    EXPECT_LT(took, std::chrono::seconds(3));
}

TEST_F(HttpStreamE2E, AnAbortFromTheMainThreadEndsTheWorkerTransferWithinASecond) {
    const HttpStreamClient& client = Client();
    std::atomic<bool> abort{false};
    std::atomic<std::int64_t> received{0};
    HttpStreamRequest request = Request("?rate=20000");  // some 15 s for the whole file
    // The request keeps only a pointer, so the flag must outlive the worker, which the join below
    // ensures.
    request.abort = &abort;
    HttpStreamResult result;
    Clock::time_point ended;
    std::thread worker([&] {
        result = client.Perform(request, {nullptr, [&](std::span<const std::uint8_t> c) {
                                              received += static_cast<std::int64_t>(c.size());
                                              return true;
                                          }});
        // The result and this time are plain variables: the worker writes them and the main thread
        // reads them only after the join.
        ended = Clock::now();
    });
    // Waits for the first bytes so that the abort hits a running transfer. If none come within 5 s
    // the loop ends and the check on received fails instead of the test hanging.
    const auto giveUp = Clock::now() + std::chrono::seconds(5);
    while (received.load() == 0 && Clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Taken before the flag is set, so the measured time covers the whole reaction of the
    // transfer.
    const auto aborted = Clock::now();
    abort = true;
    worker.join();
    EXPECT_TRUE(result.aborted);
    EXPECT_EQ(result.result, HttpResult::ConnectionError);
    EXPECT_EQ(result.error, HttpOperation::kAborted);
    EXPECT_LT(ended - aborted, std::chrono::seconds(1));
    EXPECT_GT(received.load(), 0);
    EXPECT_LT(received.load(), static_cast<std::int64_t>(kFileSize));
}

TEST_F(HttpStreamE2E, AHeadThatWantsNoBodyEndsTheTransferAsASuccess) {
    bool chunks = false;
    // The head callback returns false exactly when the declared length is 307200. Any other length
    // would let the body through and set the chunk flag.
    auto r = Client().Perform(Request(), {[](const HttpStreamHead& h) { return h.contentLength != kFileSize; },
                                          [&](std::span<const std::uint8_t>) { return chunks = true; }});
    EXPECT_EQ(r.result, HttpResult::Success) << r.error;
    EXPECT_EQ(r.head.status, 200);
    EXPECT_FALSE(chunks);
}

}  // namespace
