#include "folimo/BuildPaths.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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

}  // namespace
}  // namespace folimo
