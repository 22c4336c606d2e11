/*
 * Sends one GET and one POST through NetWorkMgr to a local server and checks what arrives at each
 * end. Answers come through a callback into an optional string, and RunUntil runs frames until it
 * is filled. The GET shows that an answer's envelope reaches the caller; the POST uses an echo
 * address to show which headers and body bytes were really sent.
 */
#include <gtest/gtest.h>


#include "DevServerProcess.h"
#include "net/api/URLConstants.h"
#include "net/request/NetWorkMgr.h"
#include "platform/json/Json.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {

// The request layer over the real client against the local server.
class RequestsE2E : public test::TestApp {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.Log();
        rt().mutableSettings().Set("url_host", server.Url(""));
        rt().mutableSettings().Set("system_language", "en_US");
    }
    // TearDown runs before the fixture's members are destroyed, so the app shuts down while the
    // server object still exists.
    void TearDown() override { Shutdown(); }

    // Frames at real pace until the answer came or 10 s passed.
    void RunUntil(const std::optional<std::string>& got) {
        ASSERT_TRUE(RunFramesUntil([&] { return got.has_value(); })) << "no answer within 10 s";
    }

    devserver::DevServerProcess server;
};

TEST_F(RequestsE2E, GetOfTheHomeCatalogueReachesTheCallback) {
    std::optional<std::string> got;
    NetWorkMgr::Instance().SendDataByGet(std::string(URLConstants::MainUIData), [&](const std::string& b) { got = b; }, "", "")
        .Forget();
    RunUntil(got);
    auto envelope = json::ParseJson(*got);
    ASSERT_TRUE(envelope && envelope->is_object());
    EXPECT_EQ(json::TextOf(*envelope, "code"), "200");
    EXPECT_TRUE(envelope->contains("data"));
}

TEST_F(RequestsE2E, PostCarriesTheCommonHeadersAndItsBody) {
    std::optional<std::string> got;
    // The name holds non-ASCII characters on purpose, so that a wrong encoding on the way would
    // show in the bytes.
    const std::string body = R"({"bookCode":"B1","name":"小熊"})";
    NetWorkMgr::Instance().SendDataByPost(body, "/test/echo", [&](const std::string& b) { got = b; }, "Bearer e2e", "")
        .Forget();
    RunUntil(got);
    auto echo = json::ParseJson(*got);
    ASSERT_TRUE(echo && echo->is_object()) << *got;
    EXPECT_EQ((*echo)["method"], "POST");
    std::map<std::string, std::string> headers;
    // The echo lists each header as a name and value pair. Should a name come twice, the map keeps
    // the last value.
    for (const auto& h : (*echo)["headers"]) headers[h[0].get<std::string>()] = h[1].get<std::string>();
    EXPECT_EQ(headers["Authorization"], "Bearer e2e");
    EXPECT_EQ(headers["Content-Type"], "application/json");
    EXPECT_EQ(headers["appLang"], "en");
    EXPECT_EQ(headers["eTz"], "CST +000000");
    EXPECT_EQ(headers["eLng"], "en");
    EXPECT_TRUE(headers.contains("phoneInfo"));
    std::string hex;
    // The unsigned type matters: a byte above 0x7F could be negative as a plain char and give a
    // wrong index into kHex. An opening brace, 0x7B, becomes "7b".
    for (unsigned char c : body) {
        static constexpr char kHex[] = "0123456789abcdef";
        hex += kHex[c >> 4];
        hex += kHex[c & 0xF];
    }
    EXPECT_EQ((*echo)["bodyHex"], hex);
}

}  // namespace
