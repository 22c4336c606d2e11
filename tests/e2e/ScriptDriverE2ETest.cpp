/*
 * Runs the built program as a child process against a local server and judges it from outside: by
 * its exit code, what it printed and the pictures it left. A test hands a script to Run and checks
 * the Outcome that comes back. The server and the temporary folder belong to the fixture, so no
 * test sees the files of another.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "DevServerProcess.h"
#include "folimo/BuildPaths.h"
#include "support/TestApp.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    // Lies outside the exit codes 0 to 255, so a run that did not end normally can't pass for a
    // result of the program.
    int exitCode = -1;
    std::string out, err;
};

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The runner binary with the hosts pointed at the local server, its data in folder.
class ScriptDriverE2E : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.running()) << server.Log(); }

    Outcome Run(const std::string& arguments, const std::string& extraEnv = "") {
        const fs::path out = dir.path() / "out.txt", err = dir.path() / "err.txt";
        const std::string origin = server.Url("");
        // The cd makes pictures saved under a relative name land in dir, where the tests look for
        // them. Both display variables are taken away, so the run has no display even on a
        // desktop; the --window case counts on that. The paths stand in single quotes and so may
        // hold spaces, but no single quote.
        const std::string command = "cd '" + dir.path().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY" +
                                    " FOLIMO_URL_HOST=" + origin + " FOLIMO_SERVER_URL=" + origin +
                                    " FOLIMO_STATIC_HOST=" + origin + " FOLIMO_PERSISTENT_DATA_PATH='" +
                                    (dir.path() / "data").string() + "' " + extraEnv + " '" + FOLIMO_BINARY_DIR +
                                    "/folimo' " + arguments + " > '" + out.string() + "' 2> '" + err.string() + "'";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as
        // 512, and WEXITSTATUS turns it back into 2.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
    }
    fs::path Script(const std::string& text, const std::string& name = "try") {
        const fs::path file = dir.path() / (name + ".fscript");
        // The unnamed stream closes at the end of this statement, so the text is in the file
        // before Run starts the program.
        std::ofstream(file) << text;
        return file;
    }

    folimo::test::TempDir dir;
    folimo::devserver::DevServerProcess server;
};

TEST_F(ScriptDriverE2E, TheSampleScriptWalksTheRoadAndExitsZero) {
    const auto result = Run(std::string("--script '") + FOLIMO_SOURCE_ASSETS + "/../scripts/samples/first-run.fscript'");
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_TRUE(fs::exists(dir.path() / "first-run-1-start.png"));
    EXPECT_TRUE(fs::exists(dir.path() / "first-run-4-home.png")) << "the skip leads to the home screen";
}

TEST_F(ScriptDriverE2E, AFailingStepExitsOneAndSaysWhereAndWhatWasSeen) {
    const auto script = Script("wait 2 frames\nwait 2 frames\ntap StartPanelUI/NoSuchBtn\nquit\n");
    const auto result = Run("--script '" + script.string() + "'");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("try.fscript:3: tap StartPanelUI/NoSuchBtn: expected the node StartPanelUI/NoSuchBtn"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("open panels:"), std::string::npos) << result.err;
    EXPECT_TRUE(fs::exists(script.string() + ".fail-3.png"));
    EXPECT_NE(result.out.find("2 wait 2 frames ok"), std::string::npos) << result.out;
}

TEST_F(ScriptDriverE2E, UsageErrorsExitTwoBeforeTheAppStarts) {
    struct Case {
        const char* name;
        std::string arguments;
        const char* says;
    };
    // The scripts are written while the table is built, before the first run, so each needs a name
    // of its own.
    const Case kCases[] = {
        {"parse error", "--script '" + Script("wait 1 frames\nwait 3 parsecs\n").string() + "'",
         "try.fscript:2: unknown unit \"parsecs\""},
        {"window without a display", "--script '" + Script("quit\n", "window").string() + "' --window",
         "--window needs a display"},
        {"with --frames", "--script '" + Script("quit\n", "frames").string() + "' --frames 3",
         "--script runs until its last step"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto result = Run(c.arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        EXPECT_EQ(result.out.find("ok ("), std::string::npos) << "no step ran";
    }
}

}  // namespace
