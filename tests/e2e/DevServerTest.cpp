/*
 * Checks the local development server from the outside, by requests through the app's own HTTP
 * client and, for what that client does not cover, by shell commands. Two fixtures share one
 * fetching helper: the first runs the server on its shipped library, the second on a small folder
 * written just before the server starts. The library tests follow the addresses in the answers to
 * the covers, archives and voices behind them, so a broken link fails as surely as a wrong field.
 * API answers are judged twice, by HTTP status and by the code inside the JSON envelope, where a
 * test needs both.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "DevServerProcess.h"
#include "platform/audio/AudioClip.h"
#include "platform/http/HttpClient.h"
#include "platform/image/ImageCodec.h"
#include "platform/zip/ZipArchive.h"
#include "support/TestApp.h"

using namespace folimo;
namespace fs = std::filesystem;

namespace {

// The body is copied out as text, while the operation is kept for what the text cannot tell:
// status, headers, error and result.
struct Fetched {
    std::shared_ptr<HttpOperation> op;
    std::string body;
    long status() const { return op->responseCode(); }
    std::optional<std::string> Header(std::string_view name) const { return op->GetResponseHeader(name); }
};

class DevServerTestBase : public test::TestApp {
protected:
    // The main-thread client keeps the bodies of error answers too.
    Fetched Fetch(const std::string& url, HttpHeaders headers = {}) {
        HttpRequest r = HttpRequest::Get(url);
        r.headers = std::move(headers);
        auto op = rt().Service<HttpClient>().Send(r);
        // The answer comes in while frames run, so the body is read only after this wait.
        RunFramesUntil([&] { return op->isDone(); });
        return {op, op->text()};
    }
    // TearDown comes before the fixture's members are destroyed, so the app is shut down while its
    // server still runs.
    void TearDown() override { Shutdown(); }
};

// The sample library the server ships with.
class DevServerLibrary : public DevServerTestBase {
protected:
    void SetUp() override { ASSERT_TRUE(server.running()) << server.Log(); }
    devserver::DevServerProcess server;
};

TEST_F(DevServerLibrary, TheHomeCatalogueNamesBooksWhoseCoversAndArchivesAreServed) {
    auto home = Fetch(server.Url("/api/pb/home/info/all"));
    ASSERT_EQ(home.status(), 200) << home.op->error();
    // With exceptions turned off, broken JSON gives a discarded value that is not an object, so
    // the assertion below reports it instead of a throw ending the test.
    const auto envelope = nlohmann::json::parse(home.body, nullptr, false);
    ASSERT_TRUE(envelope.is_object());
    EXPECT_EQ(envelope["code"], 200);
    const auto& categories = envelope["data"]["homeCategory"]["categoryList"];
    ASSERT_GE(categories.size(), 2u);

    // Keyed by book code, so a book that stands on several shelves is fetched and unpacked once.
    std::map<std::string, nlohmann::json> books;
    for (const auto& category : categories)
        for (const auto& position : category["categoryPositionList"])
            for (const auto& card : position["categoryPositionContentList"])
                for (const auto& book : card["pictureBookList"]) books[book["bookCode"]] = book;
    for (const auto& book : envelope["data"]["homeFree"]["pictureBookList"]) books[book["bookCode"]] = book;
    ASSERT_GE(books.size(), 2u);

    const std::string password = rt().settings().GetString("book_archive_password");
    int ownMade = 0, partner = 0;
    for (const auto& [code, book] : books) {
        SCOPED_TRACE(code);
        const std::string cover = book["coverUrl"];
        ASSERT_TRUE(cover.starts_with(server.Url("/static/"))) << "addresses carry this server's port: " << cover;
        auto picture = Fetch(cover);
        ASSERT_EQ(picture.status(), 200);
        EXPECT_TRUE(DecodeImage({reinterpret_cast<const std::uint8_t*>(picture.body.data()), picture.body.size()}));

        // Book type 1 decides the road: its archive is at storyUrl, is encrypted and holds a PNG
        // page. Other books have theirs at vornStandardUrl, unencrypted and with a text page.
        const bool own = book["bookType"] == 1;
        (own ? ownMade : partner)++;
        const std::string archiveUrl = own ? book["storyUrl"] : book["vornStandardUrl"];
        auto archive = Fetch(archiveUrl);
        ASSERT_EQ(archive.status(), 200);
        const fs::path file = dataPath() / (code + ".zip");
        // The stream is a temporary that closes at the end of this statement, so the archive is
        // completely on disk before it is opened below.
        std::ofstream(file, std::ios::binary) << archive.body;
        auto zip = ZipArchive::Open(file);
        ASSERT_TRUE(zip);
        // For an own-made book the first or the last entry must be encrypted; for a partner's book
        // neither may be.
        EXPECT_EQ(zip->Entries().front().encrypted || zip->Entries().back().encrypted, own);
        if (own) zip->SetPassword(password);
        auto unpacked = zip->ExtractAll(dataPath() / "books" / code, ZipLimits::FromSettings(rt().settings()));
        EXPECT_TRUE(unpacked) << unpacked.error;
        // An own-made book's pages are pictures drawn at build time.
        EXPECT_TRUE(fs::exists(dataPath() / "books" / code / "pages" / (own ? "1.png" : "1.txt")));
    }
    // Without these two checks a library holding only one kind of book would pass with the other
    // road never tried.
    EXPECT_GT(ownMade, 0);
    EXPECT_GT(partner, 0);
}

TEST_F(DevServerLibrary, TheSearchAnswersTheLibrarysBooksWhoseNamesHoldTheText) {
    struct Case {
        std::string body;
        std::vector<std::string> codes;
    };
    // A name matches when it holds the text, so one word can find two books. No match, an empty
    // text, a wrong field name and a body that is not JSON all give an empty list, still with
    // status 200 and code 200.
    const Case cases[] = {
        {R"({"bookName":"雨伞"})", {"FB2002"}},
        {R"({"bookName":"月亮"})", {"FB2001", "FB2013"}},
        {R"({"bookName":"zzz"})", {}},
        {R"({"bookName":""})", {}},
        {R"({"name":"月亮"})", {}},
        {"not json", {}},
    };
    for (const Case& c : cases) {
        auto op = rt().Service<HttpClient>().Send(HttpRequest::Post(server.Url("/api/pb/search/list"), c.body));
        RunFramesUntil([&] { return op->isDone(); });
        ASSERT_EQ(op->responseCode(), 200) << c.body;
        const auto envelope = nlohmann::json::parse(op->text(), nullptr, false);
        ASSERT_TRUE(envelope.is_object()) << c.body;
        EXPECT_EQ(envelope["code"], 200) << c.body;
        std::vector<std::string> codes;
        for (const auto& book : envelope["data"]) {
            codes.push_back(book["bookCode"]);
            EXPECT_TRUE(std::string(book["coverUrl"]).starts_with(server.Url("/static/"))) << c.body;
        }
        // Comparing vectors also fixes the order of the books found, not just which ones they are.
        EXPECT_EQ(codes, c.codes) << c.body;
    }
}

TEST_F(DevServerLibrary, TheServiceTermsPrivacyAndFeedbackPagesAreServedAsWebPages) {
    for (const char* path : {"/service/index.html", "/static/qevbookprivacy/index.html", "/static/feedback.html"}) {
        SCOPED_TRACE(path);
        auto page = Fetch(server.Url(path));
        ASSERT_EQ(page.status(), 200);
        // The header is an optional, so a missing Content-Type fails this comparison just as a
        // wrong one does.
        EXPECT_EQ(page.Header("Content-Type"), "text/html; charset=utf-8");
        EXPECT_NE(page.body.find("<title>"), std::string::npos);
    }
}

// The guide list a new user's app fetches before anyone has signed in.
TEST_F(DevServerLibrary, TheGuideListNeedsNoTokenAndEveryLineIsVoicedInBothLanguages) {
    auto list = Fetch(server.Url("/api/pb/lead/list"));
    ASSERT_EQ(list.status(), 200) << list.op->error();
    const auto envelope = nlohmann::json::parse(list.body, nullptr, false);
    ASSERT_TRUE(envelope.is_object());
    EXPECT_EQ(envelope["code"], 200);
    struct Guide {
        std::int64_t id;
        int triggerType, triggerRate, pageLocation, triggerTime, leadType;
        // The length of this list is also the number of step groups expected: guide 102 with {6,
        // 5} must have two.
        std::vector<int> elements;  // the finger's element of each step group's one line
    };
    const Guide kGuides[] = {
        {101, 1, 2, 1, 0, 1, {4}},     // home screen: the check-in button
        {102, 1, 2, 2, 0, 2, {6, 5}},  // check-in page: the daily claim, then back
        {103, 1, 2, 2, 0, 1, {7}},     // check-in page: the reading reward
        {104, 2, 1, 1, 20, 1, {0}},    // the reminder, no finger
        {105, 3, 1, 1, 2, 1, {3}},     // idle on the home screen: the free books
    };
    const auto& guides = envelope["data"];
    ASSERT_EQ(guides.size(), std::size(kGuides));
    // A set fetches each address once. The address depends on the guide's id and the language
    // only, so both lines of guide 102 share theirs, and five guides in two languages make ten
    // addresses.
    std::set<std::string> voices;
    for (std::size_t i = 0; i < std::size(kGuides); ++i) {
        const Guide& want = kGuides[i];
        const auto& guide = guides[i];
        SCOPED_TRACE(want.id);
        EXPECT_EQ(guide["id"], want.id);
        EXPECT_EQ(guide["triggerType"], want.triggerType);
        EXPECT_EQ(guide["triggerRate"], want.triggerRate);
        EXPECT_EQ(guide["pageLocation"], want.pageLocation);
        EXPECT_EQ(guide["triggerTime"], want.triggerTime);
        EXPECT_EQ(guide["leadType"], want.leadType);
        const auto& groups = guide["relationLeadSubs"];
        ASSERT_EQ(groups.size(), want.elements.size());
        for (std::size_t g = 0; g < groups.size(); ++g) {
            ASSERT_EQ(groups[g]["leadResGroups"].size(), 1u) << "one line per group";
            const auto& line = groups[g]["leadResGroups"][0];
            EXPECT_EQ(line["fingerRelationElement"], want.elements[g]);
            EXPECT_FALSE(std::string(line["leadContentEn"]).empty());
            EXPECT_FALSE(std::string(line["leadContentZh"]).empty());
            // Guide 104 is the only one of trigger type 2, and its line must contain the text
            // 00:00:00 in both languages.
            if (want.triggerType == 2) {
                EXPECT_NE(std::string(line["leadContentEn"]).find("00:00:00"), std::string::npos);
                EXPECT_NE(std::string(line["leadContentZh"]).find("00:00:00"), std::string::npos);
            }
            const std::string base = server.Url("/static/audio/guide-" + std::to_string(want.id));
            EXPECT_EQ(line["voicePacketEnUrl"], base + "-en.mp3");
            EXPECT_EQ(line["voicePacketZhUrl"], base + "-zh.mp3");
            voices.insert(line["voicePacketEnUrl"]);
            voices.insert(line["voicePacketZhUrl"]);
        }
    }
    for (const auto& url : voices) {
        SCOPED_TRACE(url);
        auto voice = Fetch(url);
        ASSERT_EQ(voice.status(), 200);
        EXPECT_EQ(voice.Header("Content-Type"), "audio/mpeg");
        const auto clip = AudioClip::FromBytes(
            {reinterpret_cast<const std::uint8_t*>(voice.body.data()), voice.body.size()}, url);
        ASSERT_NE(clip, nullptr) << "MPEG audio the app decodes";
        // Anything from 2.3 to 2.7 seconds passes, which allows for a decoded length that is not
        // exactly 2.5.
        EXPECT_NEAR(clip->length(), 2.5, 0.2) << "as long as a spoken line";
    }
}

// The guide language is saved for the token's own user only.
TEST_F(DevServerLibrary, TheUserUpdateTakesTheGuideLanguageOfTheSignedInUserOnly) {
    // This call needs no token and hands out both the token and the id that the cases below send
    // back. The id is a number in the answer and is turned into text for the requests.
    auto guest = Fetch(server.Url("/api/pb/login/user/info/start/app"));
    const auto login = nlohmann::json::parse(guest.body, nullptr, false);
    ASSERT_TRUE(login.is_object() && login["data"].is_object()) << guest.body;
    const std::string token = login["data"]["jwtToken"];
    const std::string id = std::to_string(login["data"]["userInfo"]["id"].get<std::int64_t>());
    const auto post = [&](const std::string& path, const std::string& body, bool signedIn) {
        HttpRequest r = HttpRequest::Post(server.Url(path), body);
        if (signedIn) r.headers.Set("Authorization", "Bearer " + token);
        auto op = rt().Service<HttpClient>().Send(r);
        RunFramesUntil([&] { return op->isDone(); });
        const auto answer = nlohmann::json::parse(op->text(), nullptr, false);
        // An envelope without a code gives 0 and an answer that is no object gives -1; no case
        // expects either, so both show up as failures.
        return answer.is_object() ? answer.value("code", 0) : -1;
    };
    struct Case {
        std::string body;
        bool signedIn;
        int code;
    };
    // With a token the id must be the user's own and the language the number 1 or 2; 3, the string
    // "1" and a missing language are each refused with 400. Without a token only an empty id goes
    // through.
    const Case kCases[] = {
        {R"({"id":")" + id + R"(","language":1})", true, 200},
        {R"({"id":")" + id + R"(","language":2})", true, 200},
        {R"({"id":"4294967401","language":2})", true, 403},  // another user's id
        {R"({"id":")" + id + R"(","language":2})", false, 401},
        {R"({"id":"","language":2})", false, 200},  // the skip road's guest, who has no id yet
        {R"({"id":")" + id + R"(","language":3})", true, 400},
        {R"({"id":")" + id + R"(","language":"1"})", true, 400},
        {R"({"id":")" + id + R"("})", true, 400},
        {"not json", true, 400},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(post("/api/pb/user/update", c.body, c.signedIn), c.code) << c.body << (c.signedIn ? "" : " without a token");

    // A test can make it fail once, as the language panel's error road needs.
    ASSERT_EQ(post("/test/fail", R"({"path":"/api/pb/user/update","code":500})", false), 200);
    const std::string body = R"({"id":")" + id + R"(","language":1})";
    EXPECT_EQ(post("/api/pb/user/update", body, true), 500);
    EXPECT_EQ(post("/api/pb/user/update", body, true), 200);
}

// A fixture folder of the test's own.
class DevServerFixtures : public DevServerTestBase {
protected:
    // Writes the whole folder and returns its root, so that the call can stand directly in the
    // server's constructor arguments.
    static fs::path Make(const fs::path& root) {
        fs::create_directories(root / "api/GET/a");
        fs::create_directories(root / "api/POST/a");
        fs::create_directories(root / "static");
        // The {{origin}} mark is replaced with the server's own address when the file is served,
        // as the API test checks at its end.
        std::ofstream(root / "api/GET/a/b.json") << R"({"code":200,"message":"plain","data":"{{origin}}"})";
        // The query is part of the file name, so this answer belongs to page=2 alone and b.json
        // serves the other pages.
        std::ofstream(root / "api/GET/a/b?page=2.json") << R"({"code":200,"message":"page two","data":null})";
        std::ofstream(root / "api/POST/a/b.json") << R"({"code":200,"message":"posted","data":null})";
        std::ofstream(root / "static/ten.txt") << "0123456789";
        std::ofstream(root / "secret.txt") << "outside";
        // This link, and the folder link made below, sit inside the static folder but lead out of
        // it, and neither may be followed when a file is served.
        fs::create_symlink(root / "secret.txt", root / "static/link.txt");
        fs::create_directories(root / "outer");
        std::ofstream(root / "outer/secret.txt") << "outside";
        fs::create_symlink(root / "outer", root / "static/linked");
        return root;
    }
    // The base class is built first, so dataPath() can be used here, and the files exist before
    // the server process starts. In SetUp it would be too late to write them for that start.
    DevServerFixtures() : server({Make(dataPath() / "fixtures")}) {}
    void SetUp() override { ASSERT_TRUE(server.running()) << server.Log(); }
    devserver::DevServerProcess server;
};

TEST_F(DevServerFixtures, AnApiCallIsAnsweredByItsMethodsFile) {
    struct Case {
        std::string path;
        long status;
        std::string message;
    };
    // A closing slash makes no difference, delay_ms plays no part in choosing the file, and
    // page=3, which has no file of its own, falls back to the plain one. Encoded dots are decoded
    // before the lookup, as the message of the last case shows.
    const Case cases[] = {
        {"/api/pb/a/b", 200, "plain"},
        {"/api/pb/a/b/", 200, "plain"},
        {"/api/pb/a/b?page=2", 200, "page two"},
        {"/api/pb/a/b?page=2&delay_ms=1", 200, "page two"},
        {"/api/pb/a/b?page=3", 200, "plain"},
        {"/api/pb/a/c", 404, "no fixture for GET /api/pb/a/c"},
        {"/api/pb/a/%2e%2e/%2e%2e/secret", 404, "no fixture for GET /api/pb/a/../../secret"},
    };
    for (const auto& c : cases) {
        auto f = Fetch(server.Url(c.path));
        EXPECT_EQ(f.status(), c.status) << c.path;
        const auto envelope = nlohmann::json::parse(f.body, nullptr, false);
        ASSERT_TRUE(envelope.is_object()) << c.path;
        EXPECT_EQ(envelope["message"], c.message) << c.path;
    }
    EXPECT_EQ(nlohmann::json::parse(Fetch(server.Url("/api/pb/a/b")).body)["data"], server.Url(""));
}

TEST_F(DevServerFixtures, StaticFilesAnswerRangesThemselves) {
    struct Case {
        const char* range;
        long status;
        std::string body;
        // An empty optional means that the answer must not carry a Content-Range header at all.
        std::optional<std::string> contentRange;
    };
    // The file's ten bytes are numbered 0 to 9. An end beyond the file is cut to 9, so 8-100 gives
    // "89"; -3 means the last three bytes, 7 to 9; a start at 10 lies past the end and gets 416
    // with the file's size. Two ranges at once are answered with the whole file.
    const Case cases[] = {
        {"bytes=2-4", 206, "234", "bytes 2-4/10"},
        {"bytes=7-", 206, "789", "bytes 7-9/10"},
        {"bytes=-3", 206, "789", "bytes 7-9/10"},
        {"bytes=8-100", 206, "89", "bytes 8-9/10"},
        {"bytes=10-", 416, "", "bytes */10"},
        {"bytes=0-1,4-5", 200, "0123456789", std::nullopt},
        // Another unit, a unit in other letters, a reversed range: ignored, the whole file.
        {"items=0-1", 200, "0123456789", std::nullopt},
        {"Bytes=0-1", 200, "0123456789", std::nullopt},
        {"bytes=5-2", 200, "0123456789", std::nullopt},
        {"", 200, "0123456789", std::nullopt},
    };
    for (const auto& c : cases) {
        HttpHeaders headers;
        // The empty case sends no Range header at all, rather than one with an empty value.
        if (*c.range) headers.Set("Range", c.range);
        auto f = Fetch(server.Url("/static/ten.txt"), headers);
        EXPECT_EQ(f.status(), c.status) << c.range;
        EXPECT_EQ(f.body, c.body) << c.range;
        EXPECT_EQ(f.Header("Content-Range"), c.contentRange) << c.range;
        EXPECT_EQ(f.Header("Accept-Ranges"), "bytes") << c.range;
    }

    const auto whole = Fetch(server.Url("/static/ten.txt"));
    const auto etag = whole.Header("ETag");
    const auto modified = whole.Header("Last-Modified");
    // Both validators are dereferenced in the list below, so the test must stop here if either is
    // missing.
    ASSERT_TRUE(etag && modified);
    // If-Range lets the range count only while the validator still fits the file: its own ETag or
    // date gives 206, and a foreign tag or date gives the whole file with 200.
    for (const auto& [validator, status] : std::vector<std::pair<std::string, long>>{
             {*etag, 206}, {*modified, 206}, {"\"other\"", 200}, {"Thu, 01 Jan 1970 00:00:00 GMT", 200}}) {
        auto f = Fetch(server.Url("/static/ten.txt"), {{"Range", "bytes=5-"}, {"If-Range", validator}});
        EXPECT_EQ(f.status(), status) << validator;
    }
}

TEST_F(DevServerFixtures, NothingOutsideTheStaticFoldersIsServed) {
    // Tries a linked file, a file in a linked folder, encoded dots that climb out, a missing file,
    // and a real file's name under a path that is not served.
    for (const char* path : {"/static/link.txt", "/static/linked/secret.txt", "/static/%2e%2e/secret.txt",
                             "/static/missing.txt", "/files/ten.txt"}) {
        auto f = Fetch(server.Url(path));
        EXPECT_EQ(f.status(), 404) << path;
        // The files beyond the static folder hold the word "outside", so this check catches their
        // content even in an answer with status 404.
        EXPECT_EQ(f.body.find("outside"), std::string::npos) << path;
    }
}

TEST_F(DevServerFixtures, AnErrorOfTheServerItselfCarriesTheEnvelope) {
    // curl sends a POST without data with no Content-Length, which the server refuses.
    const auto run = test::RunCommand("curl -s -X POST -w '\\n%{http_code}' '" + server.Url("/api/pb/a/b") + "'");
    // curl prints a newline and the status after the body, so the last newline is the place to
    // split, even when the body has newlines of its own.
    const auto split = run.output.rfind('\n');
    ASSERT_NE(split, std::string::npos) << run.output;
    EXPECT_EQ(run.output.substr(split + 1), "400");
    const auto envelope = nlohmann::json::parse(run.output.substr(0, split), nullptr, false);
    ASSERT_TRUE(envelope.is_object()) << run.output;
    EXPECT_EQ(envelope["code"], 400);
}

// Needs no app, only the program itself. The first server stays up for the whole test so that its
// port is really taken when the last case asks for it.
TEST(DevServerCommand, ABadOptionOrATakenPortFailsWithAReason) {
    devserver::DevServerProcess first;
    ASSERT_TRUE(first.running()) << first.Log();
    struct Case {
        std::string args;
        int exitCode;
        std::string says;
    };
    // A bad option exits with 2 before any listening, and a port that cannot be had exits with 1;
    // the text must name the option or address at fault.
    const Case kCases[] = {
        {"--port abc", 2, "--port needs a number from 0 to 65535, not \"abc\""},
        {"--port", 2, "--port needs a number"},
        {"--fixtures /nonexistent", 2, "--fixtures: no folder /nonexistent"},
        {"--fixtures", 2, "--fixtures needs a folder"},
        {"--colour", 2, "unknown option: --colour"},
        {"--port " + std::to_string(first.port()), 1, "cannot listen on 127.0.0.1:" + std::to_string(first.port())},
    };
    for (const auto& c : kCases) {
        // A server that listens after all is ended by the time-out (exit 124).
        const auto run = test::RunCommand("timeout 5 '" + devserver::DevServerProcess::Program() + "' " + c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args << "\n" << run.output;
        // The reason is searched for anywhere in the output, so other lines around it do no harm.
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << "\n" << run.output;
    }
}

TEST_F(DevServerFixtures, SwitchesSlowAndCutAnAnswer) {
    const auto start = std::chrono::steady_clock::now();
    auto slow = Fetch(server.Url("/static/ten.txt?rate=20"));  // ten bytes at 20 a second
    EXPECT_EQ(slow.body, "0123456789");
    // Ten bytes at 20 a second take about 500 ms; the check asks for 400, which leaves room for
    // timing and still rules out an answer sent at full speed.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));

    // The connection ends after four of the ten bytes. The client must report a connection error
    // and still hand over the "0123" that did arrive.
    auto cut = Fetch(server.Url("/static/ten.txt?cut_after=4"));
    EXPECT_EQ(cut.op->result(), HttpResult::ConnectionError);
    EXPECT_EQ(cut.body, "0123");
}

}  // namespace
