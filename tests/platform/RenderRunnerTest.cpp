/*
 * Starts the built folimo program as a separate process and judges it from outside, by its exit
 * code, its output and the PNG it writes. The commands unset the display variables and point the
 * program at a data folder inside the test's own, so a run needs no desktop and leaves the user's
 * data alone. The tests skip themselves when the program has not been built.
 */
#include "folimo/BuildPaths.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "platform/files/Files.h"
#include "platform/image/ImageCodec.h"
#include "support/TestApp.h"

namespace folimo {
namespace {

class RenderRunner : public test::TestApp {
protected:
    // The runner with its own data folder and no display, with environment settings before it.
    test::CommandResult Runner(const std::string& args, const std::string& environment = "") {
        // env reads NAME=value words until the first word without an equals sign, so the extra
        // settings have to stand before the program's path. The single quotes keep paths with
        // spaces in one piece.
        const auto runner = std::filesystem::path(FOLIMO_BINARY_DIR) / "folimo";
        return test::RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY FOLIMO_PERSISTENT_DATA_PATH='" +
                                (dataPath() / "app").string() + "' " + environment + " '" + runner.string() + "' " + args);
    }
    // Returns a bool instead of skipping here, because GTEST_SKIP only returns from the function
    // it is written in and the test body would go on.
    bool Built() const { return std::filesystem::exists(std::filesystem::path(FOLIMO_BINARY_DIR) / "folimo"); }
};

// No size is passed, so 1920 x 1080 is what the runner uses when it is not told otherwise.
TEST_F(RenderRunner, TheSnapshotOptionRunsHeadlessAndWritesTheScreenAsPng) {
    if (!Built()) GTEST_SKIP() << "the runner is not built";
    const auto file = dataPath() / "screen.png";
    const auto run = Runner("--snapshot '" + file.string() + "' --frames 2");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto bytes = Files::ReadBytes(file);
    ASSERT_TRUE(bytes.has_value());
    const auto image = DecodeImage(*bytes);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 1920);
    EXPECT_EQ(image->height, 1080);
}

// Exit code 2 stands for a malformed command line, 1 for a well-formed one whose assets folder or
// snapshot target cannot be used.
TEST_F(RenderRunner, AWrongCommandLineOrAssetsFolderStopsAtOnceWithAReason) {
    if (!Built()) GTEST_SKIP() << "the runner is not built";
    const auto empty = dataPath() / "empty-assets";
    std::filesystem::create_directories(empty);
    // Serves the case where a plain file stands in the place of the snapshot's folder; it gets the
    // same message as a missing folder.
    ASSERT_TRUE(Files::WriteText(dataPath() / "a-file", "x"));
    struct Case {
        std::string args, environment;
        int exitCode;
        std::string says;
    };
    const Case kCases[] = {
        {"--frames", "", 2, "--frames needs a number"},
        {"--frames x", "", 2, "--frames needs a number"},
        {"--snapshot", "", 2, "--snapshot needs a file name"},
        {"--frames 1", "FOLIMO_ASSETS='" + empty.string() + "'", 1, "no readable settings file"},
        {"--frames 1", "FOLIMO_ASSETS='" + (dataPath() / "no-such-folder").string() + "'", 1, "no readable settings file"},
        {"--snapshot '" + (dataPath() / "missing/dir/x.png").string() + "' --frames 1", "", 1, "does not exist"},
        {"--snapshot '" + (dataPath() / "a-file/x.png").string() + "' --frames 1", "", 1, "does not exist"},
        {"--snapshot '" + dataPath().string() + "' --frames 1", "", 1, "is not a file"},
    };
    for (const auto& c : kCases) {
        const auto run = Runner(c.args, c.environment);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << "\n" << run.output;
        EXPECT_EQ(run.output.find("ran "), std::string::npos) << "no frame runs: " << c.args;
    }
    // Checks the topmost missing folder, so creating even a part of the path missing/dir would
    // fail the test.
    EXPECT_FALSE(std::filesystem::exists(dataPath() / "missing")) << "nothing is created for a snapshot";
}

// The loading screen by name: its sky covers the start page (the sky's top row is its deepest blue).
TEST_F(RenderRunner, TheOpenOptionOpensAPanelByItsName) {
    const auto runner = std::filesystem::path(FOLIMO_BINARY_DIR) / "folimo";
    if (!std::filesystem::exists(runner)) GTEST_SKIP() << "the runner is not built";
    // A quiet scene: without the start sequence the opening page stays out of the picture.
    const std::string env = "env -u DISPLAY -u WAYLAND_DISPLAY FOLIMO_START_SEQUENCE=0 FOLIMO_PERSISTENT_DATA_PATH='" +
                            (dataPath() / "app").string() + "' '" + runner.string() + "'";
    const auto file = dataPath() / "wait.png";
    const std::string open = env + " --open WaitLoadPanelUIName --frames 40 --snapshot '" + file.string() + "' > /dev/null";
    ASSERT_EQ(std::system(open.c_str()), 0) << open;
    // An unreadable file turns into an empty byte list, so no value is taken from an empty
    // optional.
    const auto image = DecodeImage(Files::ReadBytes(file).value_or(std::vector<std::uint8_t>{}));
    ASSERT_TRUE(image.has_value());
    // Image rows are stored from the top down, so the first four bytes are the top-left pixel.
    // They are widened to int to be compared and printed as numbers.
    const std::uint8_t* topLeft = image->rgba.data();
    EXPECT_EQ(std::vector<int>(topLeft, topLeft + 4), (std::vector<int>{70, 140, 220, 255}));

    const std::string unknown = env + " --open NoSuchPanel --frames 1 > /dev/null 2>&1";
    // std::system returns a wait status, not the exit code: on Linux an exit with 2 comes back as
    // 512, and WEXITSTATUS turns it into 2 again.
    EXPECT_EQ(WEXITSTATUS(std::system(unknown.c_str())), 2) << "a name that is no panel is refused before the app starts";
    // The status of a pipe is that of its last command, so 0 means grep found the text. The bare
    // -- keeps grep from reading the pattern as an option.
    const std::string help = env + " --help | grep -q -- '--open NAME'";
    EXPECT_EQ(std::system(help.c_str()), 0) << "--help lists --open";
}

}  // namespace
}  // namespace folimo
