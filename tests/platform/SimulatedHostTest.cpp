/*
 * Covers a host that does the reader's work on the local disk: it unpacks book archives into
 * mirelhost under the data folder, opens a reader at a page, reports storage and deletes books.
 * Requests arrive by two faces, the bridge's Call and the iOS request. Some calls return their
 * value directly; the other answers come in later frames, as callbacks to the receiver or as
 * messages. A case therefore runs frames after such a request before it looks at what was
 * collected.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "HostTestScene.h"
#include "platform/device/InstallId.h"
#include "platform/files/Files.h"

using namespace folimo;
using namespace folimo::test;
namespace fs = std::filesystem;

namespace {

// Lists the regular files below root, relative to it. Opening and advancing the walk report
// through the error code instead of throwing, so a folder that does not exist gives an empty list
// and the function can be called whether or not anything was ever installed.
std::vector<std::string> FilesUnder(const fs::path& root) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file()) out.push_back(fs::relative(it->path(), root).string());
    return out;
}

TEST_F(SimulatedHostTest, AnUnpackInstallsTheBookAndAnswersOnTheMainThreadAFrameLater) {
    PutArchive("MB1", Book("MB1", 3));
    // Kept to show that each answer comes in a later frame than the request. How many frames the
    // unpack takes is not fixed, so the test waits for the end answer instead of counting them.
    const auto frame = rt().time().frameCount;
    bridge->Call("decompressionMirelBook", {"MB1"});
    EXPECT_TRUE(receiver.got.empty()) << "answered during the call";
    ASSERT_TRUE(RunFramesUntil([&] { return receiver.Last("decompressionBookEnd") != nullptr; }));

    EXPECT_EQ(receiver.Names(), (std::vector<std::string>{"decompressionBookStart", "decompressionBookEnd"}));
    for (const auto& a : receiver.got) {
        EXPECT_GT(a.frame, frame) << a.name;
        EXPECT_TRUE(a.mainThread) << a.name;
    }
    EXPECT_EQ(receiver.Last("decompressionBookEnd")->Json(), (nlohmann::json{{"bookCode", "MB1"}, {"status", "1"}}));
    EXPECT_TRUE(fs::exists(dataPath() / "mirelhost/MB1/pages/3.png"));
    // The text after << is printed when the check fails, so it names the fault: the archive has to
    // be gone once the book is installed.
    EXPECT_FALSE(fs::exists(Archive("MB1"))) << "the archive stays after the unpack";
    EXPECT_TRUE(bridge->Call("checkIsDownloaded", {"MB1"}).boolean().value_or(false));
}

TEST_F(SimulatedHostTest, AnUnpackThatCannotInstallAnswersZeroAndWritesNothingOutsideItsFolder) {
    // One way for an unpack to fail. With no archive value nothing is put in place, either because
    // the missing file is the point or because the code itself must be refused.
    struct Case {
        const char* why;
        std::string code;
        std::optional<std::vector<ZipFixtureEntry>> archive;
    };
    // A valid one-page book with two added entries that climb out. Unpacked as written in
    // mirelhost/EV1, they would land in mirelhost and in the data folder, so the checks below look
    // at both, and at the data folder's parent as well.
    auto escaping = Book("EV1", 1);
    escaping.push_back({"../evil.txt", "x"});
    escaping.push_back({"../../evil.txt", "x"});
    const Case cases[] = {
        {"an entry climbs out", "EV1", escaping},
        {"no archive", "NO1", std::nullopt},
        {"the code is a path", "a/b", std::nullopt},
        {"the code climbs", "..", std::nullopt},
        {"no book.json", "NB1", std::vector<ZipFixtureEntry>{{"pages/1.txt", "x"}}},
        {"no pages", "NP1", std::vector<ZipFixtureEntry>{{"book.json", R"({"pages":0})"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        if (c.archive) PutArchive(c.code, *c.archive);
        EXPECT_EQ(Unpack(c.code), "0");
        // The answer carries the code just as it was sent, even a refused one such as "a/b", so
        // the caller can match it to the request.
        EXPECT_EQ(receiver.Last("decompressionBookEnd")->Json().value("bookCode", ""), c.code);
        // front() needs a list that is not empty. The message is evaluated only when the check
        // fails, and then there is at least one file.
        EXPECT_TRUE(FilesUnder(dataPath() / "mirelhost").empty()) << FilesUnder(dataPath() / "mirelhost").front();
        EXPECT_FALSE(fs::exists(dataPath() / "evil.txt"));
        EXPECT_FALSE(fs::exists(dataPath().parent_path() / "evil.txt"));
        if (c.archive) EXPECT_FALSE(fs::exists(Archive(c.code))) << "the archive stays after a failed unpack";
    }
}

TEST_F(SimulatedHostTest, AFailedUnpackKeepsTheBookInstalledBefore) {
    Install("MB1", 2);
    // The only entry is a book.json that does not parse, so the replacement fails. The reader then
    // still opens, with status "1", from the earlier install.
    PutArchive("MB1", {{"book.json", "not json"}});
    EXPECT_EQ(Unpack("MB1"), "0");
    bridge->Call("startReaderTo", {"MB1", "FORMAL_READ", 2});
    RunFrames(1);
    ASSERT_NE(receiver.Last("startReaderEnd"), nullptr);
    EXPECT_EQ(receiver.Last("startReaderEnd")->Json().value("status", ""), "1");
}

TEST_F(SimulatedHostTest, StartReaderOpensAnInstalledBookAtTheClampedPage) {
    Install("MB1", 3);
    struct Case {
        std::string code;
        int page;
        std::string status;
        int shown;  // 0: no reader
    };
    // The book has three pages: 0 and -4 are raised to 1, 99 is lowered to 3, and 2 stays. MB9 is
    // not installed and "../MB1" is a path instead of a code; both answer "0" and open no reader.
    const Case cases[] = {{"MB1", 0, "1", 1}, {"MB1", 2, "1", 2}, {"MB1", 99, "1", 3}, {"MB1", -4, "1", 1},
                          {"MB9", 1, "0", 0}, {"../MB1", 1, "0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code + " at " + std::to_string(c.page));
        // Closes the reader of the row before and gives that a frame, so the check for no reader
        // cannot meet an old one. The answers are cleared after the frame, so that late ones are
        // not counted for this row.
        if (sim().reader()) Node::Destroy(sim().reader()->node());
        RunFrames(1);
        receiver.got.clear();
        bridge->Call("startReaderTo", {c.code, "FORMAL_READ", c.page});
        RunFrames(1);
        ASSERT_NE(receiver.Last("startReaderEnd"), nullptr);
        EXPECT_EQ(receiver.Last("startReaderEnd")->Json(), (nlohmann::json{{"status", c.status}, {"bookCode", c.code}}));
        if (c.shown == 0) {
            EXPECT_EQ(receiver.Names(), (std::vector<std::string>{"startReaderEnd"}));
            EXPECT_EQ(sim().reader(), nullptr);
            continue;
        }
        // The order matters here: start, end, then the page record. A refused request gets the end
        // answer alone.
        EXPECT_EQ(receiver.Names(), (std::vector<std::string>{"startReaderStart", "startReaderEnd", "readRecorderCallback"}));
        // The page went in as a number and comes back as text, and it is the clamped page: a
        // request for 99 reports "3".
        EXPECT_EQ(receiver.Last("readRecorderCallback")->Json(),
                  (nlohmann::json{{"bookCode", "MB1"}, {"bookPage", std::to_string(c.shown)}}));
        ASSERT_NE(sim().reader(), nullptr);
        EXPECT_EQ(sim().reader()->page(), c.shown);
    }
}

TEST_F(SimulatedHostTest, StorageTextsAreGigabytesAndTheSettingReplacesTheFreeOne) {
    // regex_match needs the whole text to fit: "12.3GB" passes, while "12GB" and "12.3 GB" do not.
    const std::regex gigabytes(R"(\d+\.\dGB)");
    const auto free = bridge->Call("getAvailableMemorySize");
    const auto total = bridge->Call("getTotalMemorySize");
    ASSERT_TRUE(free.text() && total.text());
    EXPECT_TRUE(std::regex_match(*free.text(), gigabytes)) << *free.text();
    EXPECT_TRUE(std::regex_match(*total.text(), gigabytes)) << *total.text();

    // Changed while the app runs, the setting is used from the next call on, and its text is
    // passed through as written. The total still comes from the same source as before, which the
    // message below confirms.
    rt().mutableSettings().Set("host_free_storage", "0.8GB");
    EXPECT_EQ(bridge->Call("getAvailableMemorySize"), HostValue("0.8GB"));
    host->SendIosRequest(10008, {{"readType", "FORMAL_READ"}});
    RunFrames(1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].name, "10008");
    EXPECT_EQ(messages[0].Json(), (nlohmann::json{{"total", *total.text()}, {"surplus", "0.8GB"}}));
}

TEST_F(SimulatedHostTest, TheSecretOfInitIsNeitherLoggedNorKept) {
    // The secret goes in by both faces, with a book that is not installed and with a code that is
    // a path, so the failure answers are covered too. The search is for its first part only, which
    // also finds a shortened copy.
    bridge->Call("init", {"k", "sekret-42", "LinkMode_Out"});
    host->SendIosRequest(10002, {{"appKey", "k"}, {"appSecret", "sekret-42"}, {"bookCode", "MB9"}});
    host->SendIosRequest(10016, {{"appKey", "k"}, {"appSecret", "sekret-42"}, {"bookCode", "a/b"}});
    // Waits for both answers, so that whatever handling the requests logs or writes is there
    // before the search.
    RunFramesUntil([&] { return messages.size() >= 2; });
    EXPECT_EQ(log.All().find("sekret"), std::string::npos) << log.All();
    for (const auto& file : FilesUnder(dataPath())) {
        std::ifstream in(dataPath() / file, std::ios::binary);
        const std::string content{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(content.find("sekret"), std::string::npos) << file;
    }
}

TEST_F(SimulatedHostTest, SimpleAnswersComeFromTheDeviceAndTheSettings) {
    // Host and test must agree on one id for the data folder, whichever of the two creates it.
    EXPECT_EQ(bridge->Call("getDeviceUUID"), HostValue(LoadOrCreateInstallId(dataPath())));
    rt().mutableSettings().Set("host_experiment_variant", "h52");
    bridge->Call("getExperimentVariant", {"promote-page"});
    bridge->Call("share", {"look", "/tmp/x.png"});
    host->SendIosRequest(10020, {{"userID", "7"}, {"content", "look"}, {"imagePath", ""}});
    RunFrames(1);
    // The bridge's calls answer to the receiver and the iOS share answers in the messages, so
    // neither list holds the other's answer.
    EXPECT_EQ(receiver.Names(), (std::vector<std::string>{"onExperimentVariant", "shareCallback"}));
    EXPECT_EQ(receiver.Last("onExperimentVariant")->Json(), (nlohmann::json{{"value", "h52"}}));
    EXPECT_EQ(receiver.Last("shareCallback")->Json().value("status", ""), "1");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].name, "10020");
    EXPECT_EQ(messages[0].Json(), (nlohmann::json{{"code", "200"}}));
    EXPECT_EQ(host->NewObject("com.example.Other"), nullptr);
}

TEST_F(SimulatedHostTest, DeleteRemovesOnlyTheNamedBook) {
    Install("MB1", 1);
    Install("MB2", 1);
    // Taken as a path, ".." would name the data folder itself and remove MB2 along with everything
    // else.
    bridge->Call("deleteBook", {".."});
    bridge->Call("deleteBook", {"MB1"});
    EXPECT_FALSE(fs::exists(dataPath() / "mirelhost/MB1"));
    EXPECT_TRUE(fs::exists(dataPath() / "mirelhost/MB2/book.json"));
    // Both faces work on the same installed books: MB2 is removed here by the iOS request, MB1
    // above by the bridge.
    host->SendIosRequest(10006, {{"bookCode", "MB2"}});
    RunFrames(1);
    EXPECT_FALSE(fs::exists(dataPath() / "mirelhost/MB2"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Json(), (nlohmann::json{{"code", "200"}}));
}

TEST_F(SimulatedHostTest, TheIosFaceUnpacksAndOpensWithMessages) {
    PutArchive("MB1", Book("MB1", 3));
    host->SendIosRequest(10016, {{"bookCode", "MB1"}, {"bookName", "b"}, {"readType", "FORMAL_READ"}});
    ASSERT_TRUE(RunFramesUntil([&] { return !messages.empty(); }));
    EXPECT_EQ(messages[0].name, "10016");
    EXPECT_EQ(messages[0].Json(), (nlohmann::json{{"code", "200"}, {"bookCode", "MB1"}}));
    EXPECT_TRUE(messages[0].mainThread);

    messages.clear();
    // The page is sent as text on this face, where the bridge takes a number. Opening gives two
    // messages, 10002 with the result and then 10021 with the page shown.
    host->SendIosRequest(10002, {{"bookCode", "MB1"}, {"readType", "FORMAL_READ"}, {"page", "3"}});
    RunFrames(1);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].name, "10002");
    EXPECT_EQ(messages[0].Json(), (nlohmann::json{{"code", "200"}}));
    EXPECT_EQ(messages[1].name, "10021");
    EXPECT_EQ(messages[1].Json(), (nlohmann::json{{"bookCode", "MB1"}, {"currentPage", "3"}}));
    EXPECT_TRUE(receiver.got.empty()) << "the Android face answered an iOS request";

    // Without "page" the book opens at its first page; an unknown book does not open.
    messages.clear();
    host->SendIosRequest(10002, {{"bookCode", "MB1"}});
    host->SendIosRequest(10002, {{"bookCode", "MB9"}});
    RunFrames(1);
    // The first request gives two messages, its result and its page, and the unknown book gives
    // only a result, which makes three.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[1].Json().value("currentPage", ""), "1");
    EXPECT_EQ(messages[2].name, "10002");
    EXPECT_NE(messages[2].Json().value("code", ""), "200");
}

}  // namespace
