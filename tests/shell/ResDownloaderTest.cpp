/*
 * Checks how ResDownloader fetches a DownResItem, retries it, decodes it and stores it. The item
 * carries both the order and the result: its constructor derives kind and name from the address,
 * and Download fills in state, counters, bytes and error text and hands the same item back.
 * Transfer failures are repeated, while a failure to store ends the download at once. The tests
 * compare the item, the number of requests and the files on disk.
 */
#include "shell/request/ResDownloader.h"

#include "platform/files/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/Sprite.h"
#include "shell/PlainRequestApp.h"

using namespace folimo;
using A = ScriptedHttpClient::Answer;

TEST(DownResItem, KindAndNameComeFromTheAddressWhenNotGiven) {
    struct Case {
        const char* url;
        DownloadFileType kind;
        const char* name;
    };
    // The ending is compared with its letter case, so ".PNG" is a plain File. The query is cut off
    // first: "patch.bin?x=1" gives the ending "bin" and the name "patch".
    const Case cases[] = {
        {"https://h/a.mp3", DownloadFileType::AudioClip, "a"},
        {"https://h/a.png", DownloadFileType::Sprite, "a"},
        {"https://h/a.PNG", DownloadFileType::File, "a"},
        {"https://h/a.zip", DownloadFileType::zip, "a"},
        {"https://h/a.json", DownloadFileType::json, "a"},
        {"https://h/a.bin", DownloadFileType::File, "a"},
        {"https://h/p/patch.bin?x=1", DownloadFileType::File, "patch"},
    };
    for (const auto& c : cases) {
        const DownResItem item(c.url, "", "", DownloadFileType::None);
        EXPECT_EQ(item.resType, c.kind) << c.url;
        EXPECT_EQ(item.fileName, c.name) << c.url;
        // This counts the repeats after the first attempt, so 2 allows three requests in all.
        EXPECT_EQ(item.retryCount, 2) << c.url;
    }
    // A kind and a name that are given win over what the address ends in.
    const DownResItem given("https://h/a.png", "", "cover", DownloadFileType::File);
    EXPECT_EQ(given.resType, DownloadFileType::File);
    EXPECT_EQ(given.fileName, "cover");
}

namespace {
class ResDownloaderTest : public test::PlainRequestApp {
protected:
    std::shared_ptr<DownResItem> Download(std::string url, std::string store, std::string name = "",
                                          HttpVerb verb = HttpVerb::kHttpVerbGET) {
        auto item = std::make_shared<DownResItem>(std::move(url), std::move(store), std::move(name), DownloadFileType::None);
        auto task = ResDownloader::Download(item, verb);
        // Shared pointers compare by address, so this checks for the very same object and not for
        // equal contents.
        EXPECT_EQ(Finish(task), item) << "the same item comes back";
        return item;
    }
    std::string Store() const { return (dataPath() / "store").string(); }
};

std::vector<std::uint8_t> PngBytes() {
    // Two pixels in one row with four bytes each, 2 * 1 * 4 = 8 values: an opaque red one and an
    // opaque blue one.
    ImageData image{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};
    return EncodePng(image);
}
}  // namespace

TEST_F(ResDownloaderTest, ThreeFailuresGiveUpWithTheLastErrorAndTheAddress) {
    // The answers are used in the order they were routed. The last one differs from the others, so
    // finding "503" in the error text proves that it reports the final attempt.
    http->Route(HttpMethod::Get, "https://cdn.test/a.bin", A::ConnectionFailure());
    http->Route(HttpMethod::Get, "https://cdn.test/a.bin", A::ConnectionFailure());
    http->Route(HttpMethod::Get, "https://cdn.test/a.bin", A::Reply(503, "busy"));
    // The address has a query although the routes have none; they still answer it.
    auto item = Download("https://cdn.test/a.bin?sig=secret", Store());
    EXPECT_EQ(http->requests().size(), 3u);
    EXPECT_EQ(item->downloadState, DownloadState::Fail);
    // Three requests, but the first one is no repeat, so the counter ends at 2.
    EXPECT_EQ(item->retryCounter, 2);
    EXPECT_NE(item->downloadinfo.find("503"), std::string::npos) << item->downloadinfo;
    EXPECT_NE(item->downloadinfo.find("https://cdn.test/a.bin"), std::string::npos) << item->downloadinfo;
    EXPECT_EQ(item->downloadinfo.find("secret"), std::string::npos) << "the query stays out of the log";
    // The stored file would be called "a", because the ending is not part of the derived name.
    EXPECT_FALSE(Files::Exists(Store() + "/a"));
}

TEST_F(ResDownloaderTest, AFailureThenASuccessSucceeds) {
    http->Route(HttpMethod::Get, "https://cdn.test/a.bin", A::Reply(500, ""));
    http->Route(HttpMethod::Get, "https://cdn.test/a.bin", A::Reply(200, "bytes"));
    auto item = Download("https://cdn.test/a.bin", Store());
    EXPECT_EQ(http->requests().size(), 2u);
    EXPECT_EQ(item->downloadState, DownloadState::Success);
    EXPECT_EQ(item->retryCounter, 1);
    EXPECT_EQ(Files::ReadText(Store() + "/a"), "bytes");
}

TEST_F(ResDownloaderTest, APictureIsDecodedAndItsBytesStored) {
    const auto png = PngBytes();
    http->Route(HttpMethod::Get, "https://cdn.test/cover.png", A::Reply(200, std::string(png.begin(), png.end())));
    auto item = Download("https://cdn.test/cover.png", Store());
    ASSERT_EQ(item->downloadState, DownloadState::Success) << item->downloadinfo;
    ASSERT_TRUE(item->Sp);
    EXPECT_EQ(item->Sp->name(), "cover");
    EXPECT_EQ(item->Sp->rect().width, 2);
    EXPECT_EQ(item->Sp->pivot().x, 0.5f);
    EXPECT_EQ(item->Sp->pivot().y, 0.5f);
    // The item and the file both hold the PNG exactly as it was served, not the decoded pixels.
    EXPECT_EQ(item->fileBytes, png);
    EXPECT_EQ(Files::ReadBytes(Store() + "/cover"), png);
}

TEST_F(ResDownloaderTest, KindsThatAreNotStoredLeaveNoFile) {
    http->Route(HttpMethod::Get, "https://cdn.test/book.zip", A::Reply(200, "zip bytes"));
    http->Route(HttpMethod::Get, "https://cdn.test/info.json", A::Reply(200, "{}"));
    auto zip = Download("https://cdn.test/book.zip", "");
    // This one is given a folder, unlike the zip, so it is the kind that keeps it from being
    // stored. Not even the folder is created.
    auto json = Download("https://cdn.test/info.json", Store());
    EXPECT_EQ(zip->downloadState, DownloadState::Success);
    EXPECT_EQ(std::string(zip->fileBytes.begin(), zip->fileBytes.end()), "zip bytes");
    EXPECT_EQ(json->downloadState, DownloadState::Success);
    EXPECT_FALSE(Files::Exists(Store()));
}

TEST_F(ResDownloaderTest, AStoreThatFailsIsAFailureAndNotRepeated) {
    // A plain file stands where a parent folder is needed, so the folder "sub" cannot be created
    // below it.
    ASSERT_TRUE(Files::WriteText(dataPath() / "plain", "a file"));
    http->Route(HttpMethod::Get, "https://cdn.test/a.bin", A::Reply(200, "bytes"));
    auto below = Download("https://cdn.test/a.bin", (dataPath() / "plain" / "sub").string());
    EXPECT_EQ(below->downloadState, DownloadState::Fail);
    // The transfer itself succeeded, so fetching the same bytes again would not help.
    EXPECT_EQ(http->requests().size(), 1u);
    EXPECT_FALSE(below->downloadinfo.empty());

    // Names that are not a single plain path segment are refused. "../x" would end up beside the
    // store folder, as x in the data folder, which is checked after the loop.
    for (const char* name : {"../x", "..", "a/b"}) {
        http->Clear();
        http->Route(HttpMethod::Get, "https://cdn.test/a.bin", A::Reply(200, "bytes"));
        auto escaping = Download("https://cdn.test/a.bin", Store(), name);
        EXPECT_EQ(escaping->downloadState, DownloadState::Fail) << name;
        EXPECT_EQ(http->requests().size(), 1u) << name;
    }
    EXPECT_FALSE(Files::Exists(dataPath() / "x"));
    EXPECT_FALSE(Files::Exists(Store() + "/a"));
}

TEST_F(ResDownloaderTest, APostSendsItsParametersAsJson) {
    http->Route(HttpMethod::Post, "https://cdn.test/make.bin", A::Reply(200, "made"));
    auto item = std::make_shared<DownResItem>("https://cdn.test/make.bin", "", "", DownloadFileType::None);
    // The parameters must be on the item before Download is called, since the body is built from
    // them.
    item->downloadParams = json::Json{{"size", 3}};
    auto task = ResDownloader::Download(item, HttpVerb::kHttpVerbPOST);
    Finish(task);
    ASSERT_EQ(http->requests().size(), 1u);
    EXPECT_EQ(http->requests()[0].body, R"({"size":3})");
    EXPECT_EQ(http->requests()[0].headers.Find("Content-Type"), "application/json");
    // No store folder was given for this File kind, and the download still counts as a success.
    EXPECT_EQ(item->downloadState, DownloadState::Success);
}
