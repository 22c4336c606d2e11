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

class RenderRunner : public test::TestApp {};

TEST_F(RenderRunner, TheSnapshotOptionRunsHeadlessAndWritesTheScreenAsPng) {
    const auto runner = std::filesystem::path(FOLIMO_BINARY_DIR) / "folimo";
    if (!std::filesystem::exists(runner)) GTEST_SKIP() << "the runner is not built";
    const auto file = dataPath() / "out" / "screen.png";
    // No display, even where the tests run under one: the snapshot never opens a window anyway.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY FOLIMO_PERSISTENT_DATA_PATH='" + (dataPath() / "app").string() +
                                "' '" + runner.string() + "' --snapshot '" + file.string() + "' --frames 2 > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto bytes = Files::ReadBytes(file);
    ASSERT_TRUE(bytes.has_value());
    const auto image = DecodeImage(*bytes);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 1920);
    EXPECT_EQ(image->height, 1080);

    const std::string unwritable = "env -u DISPLAY FOLIMO_PERSISTENT_DATA_PATH='" + (dataPath() / "app").string() + "' '" +
                                   runner.string() + "' --snapshot '" + file.string() + "/below-a-file.png' --frames 1 > /dev/null 2>&1";
    EXPECT_NE(std::system(unwritable.c_str()), 0) << "a snapshot that cannot be written fails the run";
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
    const auto image = DecodeImage(Files::ReadBytes(file).value_or(std::vector<std::uint8_t>{}));
    ASSERT_TRUE(image.has_value());
    const std::uint8_t* topLeft = image->rgba.data();
    EXPECT_EQ(std::vector<int>(topLeft, topLeft + 4), (std::vector<int>{70, 140, 220, 255}));

    const std::string unknown = env + " --open NoSuchPanel --frames 1 > /dev/null 2>&1";
    EXPECT_EQ(WEXITSTATUS(std::system(unknown.c_str())), 2) << "a name that is no panel is refused before the app starts";
    const std::string help = env + " --help | grep -q -- '--open NAME'";
    EXPECT_EQ(std::system(help.c_str()), 0) << "--help lists --open";
}

}  // namespace
}  // namespace folimo
