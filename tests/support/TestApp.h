#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"

namespace folimo::test {

// A private folder removed at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// What a command printed (standard output and error together) and its exit code.
struct CommandResult {
    int exitCode = -1;
    std::string output;
};
CommandResult RunCommand(const std::string& shellCommand);

// What a Runtime logged, for assertions on log lines.
class LogCapture {
public:
    void Add(LogLevel level, std::string_view text);
    std::vector<std::string> Lines() const;
    std::vector<std::string> Errors() const;
    bool Contains(std::string_view text) const;
    // How many lines hold text.
    long Count(std::string_view text) const;
    std::string All() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

// A fresh Runtime per test: manual clock, wall clock at 2026-01-01 00:00 UTC,
// a private data folder, a captured log with the app's log switched on, and analytics
// and attribution clients that record in memory.
class TestApp : public ::testing::Test {
protected:
    TestApp();
    // A Runtime whose shipped assets are read from assetsPath (fixture folders).
    explicit TestApp(std::filesystem::path assetsPath);
    ~TestApp() override;

    Runtime& rt() { return *runtime_; }
    void RunFrames(int n, double dt = 1.0 / 60.0) { runtime_->RunFrames(n, dt); }
    // Frames a few milliseconds apart in real time, for answers from a real server, until
    // done() or the seconds of wall time have passed; what done() says at the end.
    bool RunFramesUntil(const std::function<bool()>& done, double seconds = 10);
    void Advance(double seconds, double dt = 1.0 / 60.0) { runtime_->Advance(seconds, dt); }
    ManualWallClock& wallClock() { return static_cast<ManualWallClock&>(runtime_->wallClock()); }
    const std::filesystem::path& dataPath() const { return dir_.path(); }

    // Ends this Runtime and starts another on the same data folder (a restart of the app).
    void Restart();
    // A restart whose shipped assets come from folder (a test's own tables, layouts, ...).
    void RestartWithAssets(std::filesystem::path folder);
    // Ends the Runtime early: for fixtures whose members the scene still writes to at teardown.
    void Shutdown() { runtime_.reset(); }

    LogCapture log;

private:
    std::unique_ptr<Runtime> MakeRuntime();

    TempDir dir_;
    std::filesystem::path assetsPath_;
    std::unique_ptr<Runtime> runtime_;
};

}  // namespace folimo::test
