/*
 * Checks the start sequence in two ways: inside the test process, where the scene is built and
 * frames run until the role buttons show, and by running the built program without a display as a
 * child process. The first test reads the order of requests from the server's log; the second
 * reads the exit code and the analytics file left in a temporary data folder. In both, the
 * server's address must be set before the scene is built or the program starts.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "DevServerProcess.h"
#include "accounts/start/StartPanelUI.h"
#include "folimo/BuildPaths.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/ui/Button.h"
#include "shell/AppScene.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {

namespace fs = std::filesystem;

// The app's scene with its start sequence, over the real client, against the local server.
class StartSequenceE2E : public test::TestApp {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.Log();
        // Three settings name hosts, and all three get the local server, so no start request is
        // aimed elsewhere by them.
        for (const char* key : {"url_host", "server_url", "static_host"}) rt().mutableSettings().Set(key, server.Url(""));
        rt().mutableSettings().Set("start_sequence", true);
    }
    // Frames at real pace until done() or 10 s passed.
    bool RunUntil(const std::function<bool()>& done) {
        // A steady clock keeps the limit at ten seconds even if the system time changes. With a
        // pause of 2 ms per round, that is at most about 5000 frames.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            RunFrames(1);
        }
        // The condition is asked once more, so one that came true in the last frame before the
        // deadline still counts.
        return done();
    }
    static StartPanelUI* Page() {
        return ClassExtent::getPanel<StartPanelUI>(nullptr, UILayoutConstants::StartPanelName);
    }

    devserver::DevServerProcess server;
};

TEST_F(StartSequenceE2E, PatchUpdateAndOpsReachTheServerInOrderThenTheRolesShow) {
    AppScene::Build(rt());
    // The page is null until its panel opens, hence the check before its button is touched.
    ASSERT_TRUE(RunUntil([] { return Page() && Page()->ParentLoginBtn->node()->activeSelf(); })) << log.All();
    EXPECT_TRUE(Page()->StudentLoginBtn->node()->activeSelf());

    const std::string seen = server.Log();
    const auto patch = seen.find("GET /api/pb/sys/hot-patching/download");
    const auto update = seen.find("GET /api/pb/versionpgrade/find/android");
    const auto ops = seen.find("GET /api/pb/sys/begin");
    // All three must be found before they are compared: npos is the largest value, so an absent
    // update request would otherwise count as coming after the patch.
    ASSERT_NE(patch, std::string::npos) << seen;
    ASSERT_NE(update, std::string::npos) << seen;
    ASSERT_NE(ops, std::string::npos) << seen;
    // The patch step is awaited before the other two leave; those two go out in one frame on
    // two connections, so the server may log either first (their sending order is a unit test's).
    EXPECT_LT(patch, update) << seen;
    EXPECT_LT(patch, ops) << seen;
}

std::string ReadFile(const fs::path& file) {
    // A file that cannot be opened gives an empty string, and the searches in the tests then fail
    // rather than the read.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(StartSequenceRunnerE2E, AHeadlessRunRecordsTheOpenAndTheClose) {
    devserver::DevServerProcess server;
    ASSERT_TRUE(server.running()) << server.Log();
    test::TempDir dir;
    const std::string origin = server.Url("");
    const fs::path out = dir.path() / "out.txt";
    // Both display variables are removed to force a headless run. The single quotes keep paths
    // with spaces whole, and both output streams go to one file that failures print. The 300
    // frames bound the run, so the program ends by itself.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY FOLIMO_URL_HOST=" + origin +
                                " FOLIMO_SERVER_URL=" + origin + " FOLIMO_STATIC_HOST=" + origin +
                                " FOLIMO_PERSISTENT_DATA_PATH='" + (dir.path() / "data").string() + "' '" +
                                FOLIMO_BINARY_DIR + "/folimo' --frames 300 > '" + out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    // The value is a wait status, not an exit code; WEXITSTATUS has a meaning only after a normal
    // exit.
    ASSERT_TRUE(WIFEXITED(status)) << ReadFile(out);
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadFile(out);

    const std::string events = ReadFile(dir.path() / "data/analytics/events.jsonl");
    EXPECT_NE(events.find("\"App Open\""), std::string::npos) << events;
    const auto close = events.find("\"App Close\"");
    ASSERT_NE(close, std::string::npos) << events;
    // The search starts at the close event, so a Time_APP recorded earlier in the file does not
    // satisfy it.
    EXPECT_NE(events.find("\"Time_APP\"", close), std::string::npos) << events;
}

}  // namespace
