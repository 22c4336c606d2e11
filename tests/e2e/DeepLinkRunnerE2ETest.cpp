/*
 * Runs the built folimo program in separate processes to show that a link sent by one reaches
 * another that is already running. Both get the same data folder inside the test's temporary
 * directory. SendLink waits for its process and hands back exit code and output, while the app's
 * process id is kept so that the destructor can end it.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "folimo/BuildPaths.h"
#include "support/TestApp.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The runner as a user starts it: a headless app on a data folder, and the link sender.
class DeepLinkRunnerE2E : public ::testing::Test {
protected:
    // The id stays at -1 until an app has started, and kill with -1 would signal every process the
    // user may signal, so this returns first.
    ~DeepLinkRunnerE2E() override {
        if (app_ <= 0) return;
        ::kill(app_, SIGTERM);
        ::waitpid(app_, nullptr, 0);
    }

    // Starts folimo with args; its output goes to file.
    pid_t Spawn(std::vector<std::string> args, const fs::path& output) {
        std::vector<std::string> argv = {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY",
                                         "FOLIMO_PERSISTENT_DATA_PATH=" + (dir.path() / "data").string(),
                                         std::string(FOLIMO_BINARY_DIR) + "/folimo"};
        argv.insert(argv.end(), args.begin(), args.end());
        // These pointers lead into the strings of argv, which must not change until the spawn is
        // done; the list has to end in a null pointer.
        std::vector<char*> raw;
        for (auto& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // File actions run in the order they are added, so error output joins the file that was
        // opened just before.
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        pid_t pid = -1;
        const int failed = posix_spawnp(&pid, "env", &files, nullptr, raw.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        return failed ? -1 : pid;
    }
    struct Outcome {
        int exitCode;
        std::string out;
    };
    Outcome SendLink(const std::string& link) {
        const fs::path out = dir.path() / "sender.txt";
        const pid_t pid = Spawn({"--deep-link", link}, out);
        int status = 0;
        ::waitpid(pid, &status, 0);
        std::ifstream in(out);
        std::ostringstream text;
        text << in.rdbuf();
        // A sender ended by a signal gives -1, which no real exit code can equal.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
    }
    void StartApp() { app_ = Spawn({"--seconds", "20"}, dir.path() / "app.txt"); }

    folimo::test::TempDir dir;

private:
    pid_t app_ = -1;
};

TEST_F(DeepLinkRunnerE2E, ALinkReachesTheRunningAppAndNoAppMeansExitOne) {
    fs::create_directories(dir.path() / "data");
    const auto none = SendLink("folimo://p?a@b.c?1");
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_NE(none.out.find("no running app"), std::string::npos) << none.out;

    StartApp();
    // The app takes a moment to start listening.
    Outcome sent{-1, ""};
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // Until the app listens each attempt fails, so sending is repeated for up to 15 seconds.
    while (sent.exitCode != 0 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        sent = SendLink("folimo://p?a@b.c?1");
    }
    EXPECT_EQ(sent.exitCode, 0) << sent.out;
    // Both failures exit with 1, so the word "refused" is what tells an overlong link from a
    // missing app.
    const auto tooLong = SendLink("folimo://p?" + std::string(3000, 'x'));
    EXPECT_EQ(tooLong.exitCode, 1);
    EXPECT_NE(tooLong.out.find("refused"), std::string::npos) << tooLong.out;
}

}  // namespace
