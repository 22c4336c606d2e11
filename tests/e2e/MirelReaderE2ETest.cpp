/*
 * Follows one Mirel book through its life in the simulated host's reader, once as Android and once
 * as iOS. The archive is fetched straight from the server, unpacked through the controller and
 * opened; page turns, the exit and the finished reading are then checked by reading back the
 * bodies the server received. The steps depend on each other: the page saved on leaving is where
 * the second reading starts, and the time passed there is what the final record reports.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "DevServerProcess.h"
#include "LocalServerReading.h"
#include "engagement/settlement/SettlementPanel.h"
#include "framework/records/PictureBooks.h"
#include "framework/time/TimeTools.h"
#include "framework/tools/CommonSystemTool.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "net/startup/RequestUtil.h"
#include "platform/host/sim/ReaderStandIn.h"
#include "platform/host/sim/SimulatedHost.h"
#include "platform/http/HttpClient.h"
#include "platform/json/Json.h"
#include "platform/RenderTestScene.h"
#include "platform/ui/UiTest.h"
#include "reading/controller/BrenvikBook.h"
#include "shell/AppScene.h"
#include "support/HomeStandInAssets.h"
#include "support/TestApp.h"

using namespace folimo;
using namespace folimo::test;

namespace {

constexpr const char* kTurnPath = "/api/pb/mybooks/user/reading/turn/page";
constexpr const char* kExitPath = "/api/pb/mybooks/user/reading/close";
constexpr const char* kFinishedPath = "/api/pb/operate/v4/record";

// A Mirel book installed, opened, left and read to its end in the simulated host's reader,
// against the local server.
class MirelReaderE2E : public StandInAssets, public SimulatedHostScene, public testing::WithParamInterface<RuntimePlatform> {
protected:
    MirelReaderE2E()
        : StandInAssets({}), SimulatedHostScene(StandInAssets::root(), GetParam()) {}
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.Log();
        rt().mutableSettings().Set("url_host", server.Url(""));
        UserMgr::Instance().UserEntity = {"9", "Bearer devserver-unknown-token", "parent@example.test", 1, 0};
        UserMgr::Instance().UserLoginType = LoginType::parent;
        // Marks these start-up requests as answered, since the test does not run the start-up that
        // would normally do so.
        for (auto key : {RequestUtil::KAppKeyOk, RequestUtil::KReadBookCodesOk, RequestUtil::KUserReadBooksCallOk})
            RequestUtil::Instance().SetDataOk(key, true);
        controller().InitSDK("dev-key", "dev-secret");
    }

    static const char* Platform() { return GetParam() == RuntimePlatform::Android ? "android" : "ios"; }
    static BrenvikBook& controller() { return *BrenvikBook::Instance(); }
    // The cast holds because the scene's constructor installs a SimulatedHost as the host service.
    static SimulatedHost& sim() { return static_cast<SimulatedHost&>(Runtime::Require().Service<HostService>()); }
    static ReaderStandIn* reader() { return sim().reader(); }
    static SettlementPanel* Settlement() {
        return dynamic_cast<SettlementPanel*>(UIManager::Instance()->FindUIByUiStack(UILayoutConstants::SettlementName));
    }
    void RunUntil(const std::function<bool()>& done, const char* what) {
        ASSERT_TRUE(RunFramesUntil(done)) << what << " not within 10 s\n" << log.All();
    }
    // Fails with the part's name if no reader is open or the part is missing. The two frames
    // afterwards let the tap take effect before the next check.
    void Tap(const char* part) {
        Node* node = reader() ? reader()->node()->Find(part) : nullptr;
        ASSERT_NE(node, nullptr) << part;
        EXPECT_TRUE(ui::Tap(*node)) << part;
        RunFrames(2);
    }

    json::Json Received(const std::string& path) {
        return ReceivedOn(path, [this](const std::function<bool()>& done) { return RunFramesUntil(done); });
    }
    // Waits until the server holds n bodies on path.
    json::Json ReceivedCount(const std::string& path, std::size_t n) {
        // Asks the server up to 50 times with a few frames in between. If the bodies never come it
        // returns the last answer, so callers have to check the size themselves.
        json::Json bodies = json::Json::array();
        for (int tries = 0; tries < 50; ++tries) {
            bodies = Received(path);
            if (bodies.is_array() && bodies.size() >= n) break;
            RunFrames(6);
        }
        return bodies;
    }

    // The archive as the installer leaves it, fetched from the server.
    void FetchArchive(const std::string& code) {
        HttpRequest request = HttpRequest::Get(server.Url("/files/books/" + code + ".zip"));
        request.bodyKind = HttpBodyKind::File;
        request.filePath = std::filesystem::path(Application::persistentDataPath()) / "mirelbook" / (code + ".zip");
        // The folder has to exist before the client writes the body into it.
        std::filesystem::create_directories(request.filePath.parent_path());
        auto op = rt().Service<HttpClient>().Send(request);
        RunUntil([&op] { return op->isDone(); }, "the archive");
        ASSERT_EQ(op->result(), HttpResult::Success) << op->error();
    }

    devserver::DevServerProcess server;
};

TEST_P(MirelReaderE2E, ABookIsInstalledReadLeftResumedAndReadToItsEnd) {
    auto book = std::make_shared<PictureBooks>();
    book->bookCode = "MB1001";
    book->bookName = "Mirel";
    book->bookType = PictureBooks::BOOK_TYPE_MIREL;
    FetchArchive("MB1001");
    // Stays empty until the callback runs, which tells a missing answer from an empty one.
    std::optional<std::string> installed;
    controller().CallSDKDecompress(book, [&](const json::Json& answer) { installed = json::DumpCompact(answer); });
    RunUntil([&] { return installed.has_value(); }, "the unpack");
    // The answer carries the text "True", not a JSON boolean, and the comparison is exact.
    EXPECT_EQ(installed, R"({"result":"True"})");

    // The returned task is dropped, so the open reader is the sign that the start has succeeded.
    controller().StartReader(book).Forget();
    RunUntil([] { return reader() != nullptr; }, "the reader");
    EXPECT_EQ(reader()->page(), 1);
    Tap("Next");
    KeepSnapshot(DrawScreen(), std::string("mirel-reader-page2-") + Platform());
    Tap("Next");
    EXPECT_EQ(reader()->page(), 3);
    // Waits for three bodies but needs only two: the last ones must be pages 2 and 3 in that
    // order, whatever was sent before them. The default of -1 makes a body without a page number
    // fail.
    const json::Json turns = ReceivedCount(kTurnPath, 3);
    ASSERT_GE(turns.size(), 2u) << turns.dump();
    EXPECT_EQ(turns[turns.size() - 2].value("pageNum", -1), 2);
    EXPECT_EQ(turns[turns.size() - 1].value("pageNum", -1), 3);

    Tap("Close");
    KeepSnapshot(DrawScreen(), std::string("mirel-reader-quit-question-") + Platform());
    // Close only asks the question. The exit is reported, and the reader closed, after this
    // answer.
    Tap("Question/Quit");
    const json::Json exits = ReceivedCount(kExitPath, 1);
    ASSERT_EQ(exits.size(), 1u) << exits.dump();
    EXPECT_EQ(exits[0].value("bookCode", ""), "MB1001");
    EXPECT_EQ(exits[0].value("pageNum", -1), 3);
    EXPECT_EQ(reader(), nullptr);

    controller().StartReader(book).Forget();
    RunUntil([] { return reader() != nullptr; }, "the reader again");
    // Page 3 is also what the exit reported, so the saved place and the server's record agree.
    EXPECT_EQ(reader()->page(), 3) << "the reading resumes at the saved page";
    Advance(45);  // long enough to count as a minute's reading
    // From page 3, two more turns take the reading past its end and bring up the settlement page.
    Tap("Next");
    Tap("Next");
    RunUntil([] { return Settlement() != nullptr; }, "the end-of-book page");
    const json::Json finished = ReceivedCount(kFinishedPath, 1);
    ASSERT_EQ(finished.size(), 1u) << finished.dump();
    EXPECT_EQ(finished[0].value("bookCode", ""), "MB1001");
    // The server receives minutes while the clock counts seconds, so the expected value goes
    // through the same conversion.
    EXPECT_EQ(finished[0].value("readTime", std::int64_t{-1}), CommonSystemTool::ChangeSecToMin(TimeTools::ReadTime()));
    EXPECT_GE(TimeTools::ReadTime(), 45);
    // The secret was handed to the controller in SetUp and must not turn up in the log after a
    // complete run.
    EXPECT_FALSE(log.Contains("dev-secret"));
}

// The names become the last part of the test's name, where only letters, digits and underscores
// are allowed, as in "/Android".
INSTANTIATE_TEST_SUITE_P(Platforms, MirelReaderE2E, testing::Values(RuntimePlatform::Android, RuntimePlatform::IPhonePlayer),
                         [](const auto& info) { return std::string(info.param == RuntimePlatform::Android ? "Android" : "Ios"); });

}  // namespace
