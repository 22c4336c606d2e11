/*
 * Checks that PicBookDebug writes prefixed lines at the right level when the log_debug setting is
 * on, and neither writes nor formats when it is off. The fixture's sink collects the lines, and
 * the shipped configuration is read from the source assets to confirm that the switch is off
 * there.
 */
#include "folimo/BuildPaths.h"
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/log/PicBookDebug.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {
// Counts how often it is turned into text.
struct Costly {
    // The counter lives outside, because the object is passed as a temporary and dump() is const.
    int* formatted;
    std::string dump() const {
        ++*formatted;
        return "costly";
    }
};

class PicBookDebugTest : public test::TestApp {
protected:
    // The switch is read once per Runtime, so it is set before the first line.
    void Switch(bool on) {
        rt().mutableSettings().Set("log_debug", on);
        rt().SetLogSink([this](LogLevel level, std::string_view text) { lines.emplace_back(level, std::string(text)); });
    }
    std::vector<std::pair<LogLevel, std::string>> lines;
};
}  // namespace

TEST(PicBookDebugConfig, TheShippedBuildKeepsTheSwitchOff) {
    std::ifstream in(std::string(FOLIMO_SOURCE_ASSETS) + "/config/app.json");
    const auto config = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(config.is_object());
    // The fallback is true, so a configuration without the key fails too.
    EXPECT_EQ(config.value("log_debug", true), false);
}

TEST_F(PicBookDebugTest, OffWritesAndFormatsNothing) {
    Switch(false);
    int formatted = 0;
    PicBookDebug::Log("x");
    // Passing an argument must cost no conversion to text while the switch is off; the counter
    // staying at zero proves it.
    PicBookDebug::LogWarning(Costly{&formatted});
    PicBookDebug::LogError(42, Costly{&formatted});
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(formatted, 0);
}

TEST_F(PicBookDebugTest, OnWritesThePrefixAndTheValueAtItsLevel) {
    Switch(true);
    int formatted = 0;
    PicBookDebug::Log("x");
    PicBookDebug::LogError(42);
    PicBookDebug::LogWarning();
    // The parts are joined with nothing between them, so the spaces in the result come from the
    // first string and the ' ' argument.
    PicBookDebug::Log(std::string("下载失败 "), 1.5, ' ', true, Costly{&formatted});
    // A null C string counts as empty text and leaves the bare prefix, like a call without
    // arguments.
    PicBookDebug::Log(static_cast<const char*>(nullptr));

    const std::vector<std::pair<LogLevel, std::string>> expected = {
        {LogLevel::Info, "Book Log-----x"},
        {LogLevel::Error, "Book Log-----42"},
        {LogLevel::Warning, "Book Log-----"},
        {LogLevel::Info, "Book Log-----下载失败 1.5 truecostly"},
        {LogLevel::Info, "Book Log-----"},
    };
    EXPECT_EQ(lines, expected);
}
