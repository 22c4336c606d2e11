/*
 * Checks the traffic between the controller and the platform bridge in both directions. Outgoing
 * calls are recorded as text in host.calls and compared whole, so a wrong name, argument or order
 * shows up. Answers are fed in by calling the controller's own answer methods, such as
 * SDKCallGetMemory, and their effect is read from bound callbacks or from the events sent.
 * ParseDiskSize is tested from a table without the fixture.
 */
#include <gtest/gtest.h>

#include <functional>

#include "BookControllerApp.h"
#include "reading/bridge/AndroidResponse.h"
#include "reading/state/RuningBehaviorStateMgr.h"

using namespace folimo;
using namespace folimo::test;

namespace {

using HostCalls = BookControllerApp;

TEST_F(HostCalls, EachCallReachesTheBridgeWithItsArguments) {
    const auto book = Book("M1", PictureBooks::BOOK_TYPE_MIREL);
    struct Case {
        const char* expected;
        // Takes the controller as an argument, so a row captures just the book when it needs one.
        // The captures are by reference, which holds because book outlives the table.
        std::function<void(BrenvikBook&)> call;
    };
    const Case kCases[] = {
        {"Decompress(Book M1,M1)", [&](BrenvikBook& c) { c.CallSDKDecompress(book, nullptr); }},
        {"GetDeviceMemorey()", [](BrenvikBook& c) { c.CallSDKGetMomory(); }},
        {"DeleteBook(M1,Book M1)", [](BrenvikBook& c) { c.CallSDKDeleteBook("M1", "Book M1"); }},
        {"AmpAb()", [](BrenvikBook& c) { c.AmpAB(); }},
        {"GetExperimentVariant()", [](BrenvikBook& c) { c.GetExperimentVariant(); }},
        {"ShareCall(I read it,/p/shot.png)", [](BrenvikBook& c) { c.Share("I read it", "/p/shot.png"); }},
        {"ShareCallUrl(I read it,/p/shot.png)", [](BrenvikBook& c) { c.ShareUrl("I read it", "/p/shot.png"); }},
        {"StartReader(Book M1,M1,FORMAL_READ,1)",
         [&](BrenvikBook& c) { c.CallSDKStartMirelBookReader("Book M1", "M1", book); }},
    };
    for (const auto& c : kCases) {
        // With the list emptied for each row, the one-element comparison also proves that the call
        // made no second request.
        host.calls.clear();
        c.call(controller());
        EXPECT_EQ(host.calls, std::vector<std::string>{c.expected});
    }
    // The reader start is the last row, so the state it leaves is still there to check.
    EXPECT_TRUE(RuningBehaviorStateMgr::Instance().IsReading()) << "the reader start records the reading";
    EXPECT_EQ(RuningBehaviorStateMgr::Instance().GetReadingBookData(), book);
}

TEST_F(HostCalls, TheReaderKeyIsKeptAndHandedOnButNeverLogged) {
    controller().InitSDK("key-1", "secret-1");
    EXPECT_EQ(controller().AppKey, "key-1");
    EXPECT_EQ(controller().AppSecret, "secret-1");
    EXPECT_EQ(host.initKey, "key-1");
    EXPECT_EQ(host.initSecret, "secret-1");
    // The log is searched for the secret, not for the key.
    EXPECT_FALSE(log.Contains("secret-1"));
}

TEST_F(HostCalls, TheDeviceIdIsAskedOnceThenCached) {
    host.deviceUid = "device-7";
    EXPECT_EQ(controller().GetDeviceUID(), "device-7");
    // Changing the host's answer makes a second query visible twice over: in the value returned
    // and as another entry in host.calls.
    host.deviceUid = "other";
    EXPECT_EQ(controller().GetDeviceUID(), "device-7");
    EXPECT_EQ(host.calls, std::vector<std::string>{"GetDeviceUID()"});
}

TEST_F(HostCalls, WithoutABridgeCallsDoNothingAndSaySoOnce) {
    // Both the controller's pointer and the bridge object are taken away, and a frame passes
    // before the calls are made.
    controller().SetSdkLogicImplement(nullptr);
    Node::Destroy(AndroidResponse::Instance());
    RunFrames(1);
    controller().AmpAB();
    controller().CallSDKGetMomory();
    EXPECT_EQ(controller().GetDeviceUID(), "");
    std::size_t said = 0;
    // Each comparison adds 0 or 1. Three calls follow the removal, yet the total has to be 1.
    for (const auto& line : log.Lines()) said += line.find("SDK 未初始化！") != std::string::npos;
    EXPECT_EQ(said, 1u);
}

TEST_F(HostCalls, ABoundCallbackIsFoundByCodeAndNameAndALaterBindReplacesIt) {
    std::vector<std::string> heard;
    controller().BindFunc("B1", "SDKCallCheckBookIsDownLoad", [&](const json::Json&) { heard.push_back("first"); });
    // Same code and name as the bind above. If the earlier callback survived, "first" would be in
    // heard.
    controller().BindFunc("B1", "SDKCallCheckBookIsDownLoad",
                          [&](const json::Json& j) { heard.push_back(json::DumpCompact(j)); });
    controller().SDKCallCheckBookIsDownLoad("B1", true);
    controller().SDKCallCheckBookIsDownLoad("B2", true);  // nothing bound
    EXPECT_EQ(heard, std::vector<std::string>{R"({"result":"True"})"});
    EXPECT_EQ(controller().FindFunc("B1", "CallSDKDecompress"), nullptr);

    const auto book = Book("M1", PictureBooks::BOOK_TYPE_MIREL);
    controller().CallSDKDecompress(book, [&](const json::Json&) { heard.push_back("unpack"); });
    // CallSDKDecompress keeps its callback under the book's code and its own method name, so it
    // can be fetched and run here without an answer from the bridge.
    auto unpack = controller().FindFunc("M1", "CallSDKDecompress");
    ASSERT_NE(unpack, nullptr);
    unpack(json::Json::object());
    EXPECT_EQ(heard.back(), "unpack");
}

TEST_F(HostCalls, OnlyTheLatestStorageQueryIsAnsweredWithTheFreeMegabytes) {
    std::vector<std::string> answers;
    controller().CallSDKGetRestMemory([&](std::int64_t mb) { answers.push_back("first " + std::to_string(mb)); });
    controller().CallSDKGetRestMemory([&](std::int64_t mb) { answers.push_back("second " + std::to_string(mb)); });
    // This answer uses up the pending query: 12.5 × 1024 = 12800. The next one finds no callback
    // waiting, but its two sizes are still sent as events.
    controller().SDKCallGetMemory("64GB", "12.5GB");
    controller().SDKCallGetMemory("64GB", "1GB");
    EXPECT_EQ(answers, std::vector<std::string>{"second 12800"});
    EXPECT_EQ(Sent("totalMemory"), (std::vector<std::string>{"64GB", "64GB"}));
    EXPECT_EQ(Sent("AvailableMemory"), (std::vector<std::string>{"12.5GB", "1GB"}));
}

TEST(ParseDiskSize, ReadsGigabytesMegabytesAndKilobytesAsWholeMegabytes) {
    struct Case {
        const char* text;
        std::int64_t mb;
    };
    // Results are cut down, not rounded: 0.8 × 1024 = 819.2 gives 819, and 1000 KB is less than
    // one megabyte, so 0. Text without a number gives 0, as does 1e300G, which is too large for
    // the 64-bit result.
    const Case kCases[] = {{"12.5GB", 12800}, {"0.8G", 819}, {"1G", 1024}, {"3g", 3072}, {"512MB", 512},
                           {"2048KB", 2}, {"1000kb", 0}, {"abc", 0}, {"", 0}, {"GB", 0}, {"1e300G", 0}};
    for (const auto& c : kCases) EXPECT_EQ(BrenvikBook::ParseDiskSize(c.text), c.mb) << c.text;
}

TEST_F(HostCalls, ShareAnswersAndTheAppsBackgroundAreSentOn) {
    controller().ShareSdkCall(true);
    controller().ShareSdkCall(false);
    EXPECT_EQ(Sent("ShareEnd"), (std::vector<std::string>{"true", "false"}));
    rt().SetPaused(true);
    rt().SetPaused(false);
    std::vector<std::string> order;
    // Other events may be recorded in between, so the filter keeps these two names and thereby
    // their relative order.
    for (const auto& [name, text] : events)
        if (name == "AppInBack" || name == "AppComeBack") order.push_back(name);
    EXPECT_EQ(order, (std::vector<std::string>{"AppInBack", "AppComeBack"}));
}

}  // namespace
